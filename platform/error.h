#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

// A failure the platform reports to the game (a missing picture file, a bad list index). The game
// does not catch it: it leaves the frame and reaches the application's default error handler,
// which shows what() to the user. Texts are UTF-8 Japanese.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture-list file that cannot be loaded, with the folder the game looks for it in, which the
// error box names on a line of its own.
class PictureLoadError : public Error {
public:
    PictureLoadError(const std::string& text, std::string folder) : Error(text), folder_(std::move(folder)) {}

    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
};

}  // namespace platform

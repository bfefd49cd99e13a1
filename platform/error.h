#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A failure the platform reports to the game (a missing picture file, a bad list index). The game
// does not catch it: it leaves the frame and reaches the application's default error handler,
// which shows what() to the user. Texts are UTF-8 Japanese.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform

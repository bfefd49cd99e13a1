#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform::sdl {

// A regular file mapped read-only into memory for as long as this lives: a reader that needs a
// few of its parts (the menu's glyphs out of a large font) makes only those pages resident.
class MappedFile {
public:
    // nullptr when the file cannot be opened or mapped, is not a regular file or is empty.
    static std::unique_ptr<MappedFile> Open(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const void* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    MappedFile(void* data, std::size_t size) : data_(data), size_(size) {}

    void* data_;
    std::size_t size_;
};

}  // namespace platform::sdl

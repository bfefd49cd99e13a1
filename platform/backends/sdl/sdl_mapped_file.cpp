/*
 * Opens a file, maps the whole of it and hands the mapping to an object that unmaps it when
 * destroyed.
 */
#include "platform/backends/sdl/sdl_mapped_file.h"

#include <sys/mman.h>

#include <limits>

#include "platform/native_file.h"

namespace platform::sdl {

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path)
{
    const int fd = native::OpenForReading(path);
    if (fd < 0) return nullptr;
    const auto info = native::Describe(fd);
    void* data = MAP_FAILED;
    if (info && info->Kind == native::FileKind::Regular && info->Size > 0
        && info->Size <= std::numeric_limits<std::size_t>::max())
        data = mmap(nullptr, static_cast<std::size_t>(info->Size), PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping stays valid without the descriptor.
    native::Close(fd);
    // Every refusal above leaves MAP_FAILED in place, so past this line info is known to hold a
    // value.
    if (data == MAP_FAILED) return nullptr;
    return std::unique_ptr<MappedFile>(new MappedFile(data, static_cast<std::size_t>(info->Size)));
}

MappedFile::~MappedFile() { munmap(data_, size_); }

}  // namespace platform::sdl

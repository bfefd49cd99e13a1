#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/error.h"

namespace platform {

// The picture-list file (.dxg): a magic and version, then an ordered list of pictures, each with
// its name, pattern size, optional transparent colour and its pixels as an embedded PNG, and
// checksums over each picture and the whole file.

// The most pictures one file may hold.
constexpr std::uint64_t MaxPictures = 4096;
// The most pixels the sheets of one file may hold together (the game's files hold well under a
// million); a file over it is refused from its PNG headers, before anything is decoded.
constexpr std::uint64_t MaxFilePixels = std::uint64_t{1} << 24;
// Refuses a total of the sheets' pixels over MaxFilePixels, saying both numbers.
void CheckFilePixels(std::uint64_t total);

// Parses a whole file held in memory. Every length, size and checksum is checked before use; a
// bad file raises Error with a Japanese text that says what is wrong (without the file name).
std::vector<Picture> ParsePictureFile(std::span<const std::uint8_t> bytes);
// Reads and parses the file at path; errors name the file. A file that is not a regular one, is
// empty or larger than MaxWholeFileSize is refused before it is parsed.
std::vector<Picture> ReadPictureFile(const std::string& path);
// The error "the picture-list file at path cannot be read: why", in Japanese.
Error PictureFileError(const std::string& path, const std::string& why);
// The file's bytes for these pictures. Raises Error for pictures the reader would refuse.
std::vector<std::uint8_t> EncodePictureFile(const std::vector<Picture>& pictures);

}  // namespace platform

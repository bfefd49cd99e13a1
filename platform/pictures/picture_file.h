#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/error.h"
#include "platform/pictures/png_check.h"

namespace platform {

// Reading the picture-list file (.dxg); its layout is in docs/picture-list-format.md. The writer
// is the toolbox's (toolbox/picture_file/picture_file_write.h), which shares the checks below.

// The file's first bytes and the version written now.
inline constexpr std::array<std::uint8_t, 4> PictureFileMagic{'T', 'V', 'P', 'L'};
inline constexpr std::uint32_t PictureFileVersion = 2;

// The most pictures one file may hold.
constexpr std::uint64_t MaxPictures = 4096;
// The most pixels the sheets of one file may hold together (the game's files hold well under a
// million); a file over it is refused from its PNG headers, before anything is decoded.
constexpr std::uint64_t MaxFilePixels = std::uint64_t{1} << 24;
// Refuses a total of the sheets' pixels over MaxFilePixels, saying both numbers.
void CheckFilePixels(std::uint64_t total);
// Refuses more than MaxPictures pictures.
void CheckPictureCount(std::uint64_t count);
// Refuses a name that is not UTF-8.
void CheckPictureName(std::span<const std::uint8_t> name);
// Refuses a pattern of no pixels or more than 4096 on a side.
void CheckPatternSize(std::int64_t width, std::int64_t height);

// Runs one picture's step; its faults name the picture, and damage stays damage.
template <typename Step>
auto InPicture(std::size_t index, Step step)
{
    const std::string which = "画像 " + std::to_string(index);
    try {
        return step();
    } catch (const DamagedData& fault) {
        const std::string what = fault.what();
        throw DamagedData(what.starts_with("PNG") ? which + ": " + what : which + " が" + what);
    } catch (const Error& fault) {
        throw Error(which + ": " + fault.what());
    }
}

// Parses a whole file held in memory. Every length, size and checksum is checked before use; a
// bad file raises Error with a Japanese text that says what is wrong (without the file name).
std::vector<Picture> ParsePictureFile(std::span<const std::uint8_t> bytes);
// Reads and parses the file at path; errors name the file. A file that is not a regular one, is
// empty or larger than MaxWholeFileSize is refused before it is parsed.
std::vector<Picture> ReadPictureFile(const std::string& path);
// The error "the picture-list file at path cannot be read: why", in Japanese.
Error PictureFileError(const std::string& path, const std::string& why);

}  // namespace platform

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pictures/picture_file.h"
#include "support/picture_fixtures.h"

namespace faults {

inline const std::string CharaFile = "tavrin/normal.dxg";
inline const std::string TileFile = "etc/block.dxg";

// A data folder of the test's own, holding copies of the built picture files that a test may
// spoil, replace or take away while the game runs from it.
class PictureData {
public:
    PictureData()
    {
        std::filesystem::create_directories(folder_.Path() / "image" / "tavrin");
        std::filesystem::create_directories(folder_.Path() / "image" / "etc");
        Restore(CharaFile);
        Restore(TileFile);
    }

    const std::filesystem::path& Path() const { return folder_.Path(); }
    std::filesystem::path File(const std::string& file) const { return folder_.Path() / "image" / file; }

    void Restore(const std::string& file)
    {
        std::filesystem::remove_all(File(file));
        std::filesystem::copy_file(Built(file), File(file));
    }
    void Write(const std::string& file, const std::vector<std::uint8_t>& bytes)
    {
        std::filesystem::remove_all(File(file));
        picture_test::WriteFile(File(file), bytes);
    }
    void Write(const std::string& file, const std::vector<platform::Picture>& pictures)
    {
        Write(file, platform::EncodePictureFile(pictures));
    }

    // The file as the build made it.
    static std::filesystem::path Built(const std::string& file)
    {
        return std::filesystem::path(TAVRIN_BINARY_DIR) / "image" / file;
    }
    static std::vector<std::uint8_t> BuiltBytes(const std::string& file)
    {
        const std::string text = picture_test::ReadFile(Built(file));
        return {text.begin(), text.end()};
    }

private:
    picture_test::TempFolder folder_;
};

}  // namespace faults

#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/pictures/picture_file.h"
#include "support/picture_fixtures.h"
#include "toolbox/picture_file/picture_file_write.h"

namespace test_data {

// The picture files the game loads, relative to its data folder's image/.
inline const std::string CharaFile = "tavrin/normal.dxg";
inline const std::string TileFile = "etc/block.dxg";

// A data folder of the test's own, under the temporary folder: image/ with copies of the built
// picture files, which a test may spoil, replace or take away while the game or the runner reads
// from it. Its name is the given one (any, non-ASCII too) with the process's id and a count, so
// tests running side by side never share one; it goes with the object.
class DataFolder {
public:
    explicit DataFolder(const std::u8string& name = u8"tavrin-data") : path_(UniquePath(name))
    {
        std::filesystem::remove_all(path_);
        CopyBuiltPictures(path_);
    }
    ~DataFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path File(const std::string& file) const { return path_ / "image" / file; }

    void Remove(const std::string& file) { std::filesystem::remove_all(File(file)); }
    void Restore(const std::string& file)
    {
        Remove(file);
        std::filesystem::copy_file(Built(file), File(file));
    }
    void Write(const std::string& file, const std::vector<std::uint8_t>& bytes)
    {
        Remove(file);
        picture_test::WriteFile(File(file), bytes);
    }
    void Write(const std::string& file, const std::vector<platform::Picture>& pictures)
    {
        Write(file, toolbox::EncodePictureFile(pictures));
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

    // Makes folder a data folder (image/ and copies of the built picture files) and gives it back,
    // for a test whose data must sit at a place of its choosing.
    static std::filesystem::path CopyBuiltPictures(const std::filesystem::path& folder)
    {
        for (const std::string& file : {CharaFile, TileFile}) {
            std::filesystem::create_directories((folder / "image" / file).parent_path());
            std::filesystem::copy_file(Built(file), folder / "image" / file);
        }
        return folder;
    }

private:
    static std::filesystem::path UniquePath(const std::u8string& name)
    {
        static int next = 0;
        const std::string suffix = "-" + std::to_string(::getpid()) + "-" + std::to_string(next++);
        return std::filesystem::temp_directory_path() / (name + std::u8string(suffix.begin(), suffix.end()));
    }

    std::filesystem::path path_;
};

}  // namespace test_data

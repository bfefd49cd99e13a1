/*
 * Writes small files into a folder per test and checks that MappedFile::Open gives back exactly
 * their bytes, or null where there is nothing to map.
 */
#include "platform/backends/sdl/sdl_mapped_file.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using platform::sdl::MappedFile;

// Each test has a folder of its own: ctest runs them at once, and one's clean-up would take away
// the other's files.
class MappedFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::path(TAVRIN_BINARY_DIR) / "mapped-file-test" / testing::UnitTest::GetInstance()->current_test_info()->name();
        // A run that was cut off before TearDown may have left its files here.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = folder / name;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the caller opens the path.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path folder;
};

TEST_F(MappedFileTest, AFileReadsBackAsItsBytes)
{
    // The length is given because the literal holds a NUL: 4 + 1 + 4 + 1 = 10 bytes, where a plain
    // C string would end after "font".
    const std::string bytes("font\0data\xff", 10);
    const auto file = MappedFile::Open(Write("font.ttf", bytes));
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->Size(), bytes.size());
    EXPECT_EQ(std::string(static_cast<const char*>(file->Data()), file->Size()), bytes);
}

TEST_F(MappedFileTest, WhatIsNoReadableRegularFileIsRefused)
{
    for (const std::string& path : {Write("empty.ttf", ""), (folder / "missing.ttf").string(), folder.string()})
        EXPECT_EQ(MappedFile::Open(path), nullptr) << path;
}

}  // namespace

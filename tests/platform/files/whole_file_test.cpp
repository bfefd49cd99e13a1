/*
 * Checks reading a whole file at once and the errors given when that is refused. Successful reads
 * are compared with the bytes written, while failing ones go through ReadRefusal, which turns the
 * thrown FileError into a problem and a message. A table lists bad paths, each made in a fresh
 * temporary folder, and the last test builds errors directly to check their wording.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "support/picture_fixtures.h"
#include "platform/file_error.h"
#include "platform/whole_file.h"
#include "support/cases.h"

namespace {

namespace fs = std::filesystem;
using picture_test::TempFolder;
using platform::FileProblem;

// The problem and the message of a read that fails, or nothing when it succeeds.
struct Refusal {
    std::optional<FileProblem> Problem;
    std::string Message;
};

// A read that succeeds leaves Problem empty, which equals no FileProblem, so a missing refusal
// fails the caller's comparison. The path in the error is checked here for all callers.
Refusal ReadRefusal(const std::string& path, std::uint64_t limit = platform::MaxWholeFileSize)
{
    try {
        platform::ReadWholeFile(path, limit);
    } catch (const platform::FileError& error) {
        EXPECT_EQ(error.Path(), path);
        return {error.Problem(), error.what()};
    }
    return {};
}

TEST(WholeFile, ReadsEveryByteOfARegularFile)
{
    const TempFolder folder;
    std::string bytes(200000, '\0');
    // 7 and 256 share no factor, so the bytes run through all 256 values before repeating (0, 7,
    // 14, and 3 at index 37). Zeros and line ends are among them, so a read that treats the file
    // as text would show.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 256);
    picture_test::WriteFile(folder / "data", bytes);
    const auto read = platform::ReadWholeFile((folder / "data").string());
    EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
    picture_test::WriteFile(folder / "empty", "");
    EXPECT_TRUE(platform::ReadWholeFile((folder / "empty").string()).empty());
}

struct BadFile {
    const char* Name;
    // A function and not a fixed path, because the table is built before the test's temporary
    // folder exists.
    std::function<std::string(const TempFolder&)> Make;  // the path to read
    FileProblem Problem;
    const char* Says;
};

class WholeFileRefuses : public testing::TestWithParam<BadFile> {};

TEST_P(WholeFileRefuses, WithAMessageNamingTheFile)
{
    const TempFolder folder;
    const std::string path = GetParam().Make(folder);
    // The limit of 1000 holds for every row of the table, but only the 1001 bytes of OverTheLimit
    // go past it.
    const Refusal refusal = ReadRefusal(path, 1000);
    ASSERT_EQ(refusal.Problem, GetParam().Problem) << refusal.Message;
    EXPECT_EQ(refusal.Message.find(path + ": "), 0u) << refusal.Message;
    EXPECT_NE(refusal.Message.find(GetParam().Says), std::string::npos) << refusal.Message;
}

INSTANTIATE_TEST_SUITE_P(
    Files, WholeFileRefuses,
    testing::Values(
        BadFile{"Missing", [](const TempFolder& f) { return (f / "none").string(); }, FileProblem::NotFound,
                "ファイルが見つかりません"},
        BadFile{"Folder", [](const TempFolder& f) { return f.Path().string(); }, FileProblem::Directory,
                "フォルダーです"},
        BadFile{"OverTheLimit",
                [](const TempFolder& f) {
                    picture_test::WriteFile(f / "big", std::string(1001, 'x'));
                    return (f / "big").string();
                },
                FileProblem::TooLarge, "上限 1000 バイト"},
        BadFile{"AFileOnTheWay",
                [](const TempFolder& f) {
                    picture_test::WriteFile(f / "image", "not a folder");
                    // The path goes on below "image", which is a regular file; the message must
                    // name that part and not merely say that the whole path was not found.
                    return (f / "image").string() + "/tavrin/normal.dxg";
                },
                FileProblem::ParentNotFolder, "image\" がフォルダーではなくファイルです"}), CaseName());

TEST(WholeFile, AtTheLimitIsRead)
{
    const TempFolder folder;
    picture_test::WriteFile(folder / "full", std::string(1000, 'x'));
    // The limit itself is still allowed: 1000 bytes pass where 1001 are refused above.
    EXPECT_EQ(platform::ReadWholeFile((folder / "full").string(), 1000).size(), 1000u);
}

#ifndef _WIN32
// Neither waits for a writer that never comes nor reads what never ends.
TEST(WholeFile, DevicesAndFifosAreRefusedAtOnce)
{
    const TempFolder folder;
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {std::string("/dev/zero"), fifo}) {
        const Refusal refusal = ReadRefusal(path);
        EXPECT_EQ(refusal.Problem, FileProblem::NotRegular) << path << ": " << refusal.Message;
        EXPECT_NE(refusal.Message.find("普通のファイルではありません"), std::string::npos);
    }
}
#endif

TEST(FileError, SaysTheReasonInBothLanguagesWithTheSystemsText)
{
    const platform::FileError full("out/trace.jsonl", FileProblem::Write, ENOSPC);
    const std::string system = std::strerror(ENOSPC);
    EXPECT_EQ(std::string(full.what()), "out/trace.jsonl: ファイルに書き込めません (" + system + ")");
    EXPECT_EQ(full.EnglishReason(), "cannot write the file (" + system + ")");
    // With the error number 0 no system text is added, and the last argument supplies the limit
    // named in the reason.
    const platform::FileError large("s.txt", FileProblem::TooLarge, 0, "64");
    EXPECT_EQ(large.EnglishReason(), "the file is too large (the limit is 64 bytes)");
}

}  // namespace

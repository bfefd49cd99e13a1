/*
 * Checks text conversion between UTF-8, UTF-16 and the ANSI code page by comparing exact strings,
 * and the program folder by looking for the running executable in it.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/backends/win32/win32_system.h"
#include "platform/backends/win32/win32_text.h"

using platform::win32::Narrow;
using platform::win32::Widen;

TEST(TextTest, Utf8AndUtf16ConvertBothWays)
{
    // The last pair passes its length, 3, because a string built from the bare literal would end
    // at the inner zero; it catches a conversion that stops there.
    const struct {
        std::string Utf8;
        std::wstring Utf16;
    } cases[] = {
        {"", L""},
        {"Form1", L"Form1"},
        {"ファイル", L"ファイル"},
        {"２倍", L"２倍"},
        // Outside the basic plane: a surrogate pair.
        {"\xF0\x9F\x8E\xAE", L"\U0001F3AE"},
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(Widen(test.Utf8), test.Utf16) << test.Utf8;
        EXPECT_EQ(Narrow(test.Utf16), test.Utf8) << test.Utf8;
    }
}

TEST(TextTest, AsciiPassesTheAnsiCodePageUnchanged)
{
    const std::string text = "debug#00001 ... (Error Code(80070057))";
    EXPECT_EQ(platform::win32::ToAnsi(text), text);
    EXPECT_EQ(platform::win32::FromAnsi(text), text);
}

TEST(SystemTest, ProgramFolderHoldsTheRunningProgram)
{
    platform::win32::Win32System system;
    const std::filesystem::path folder(system.ProgramFolder());
    // The name is this test program's own, so renaming the executable breaks the test.
    EXPECT_TRUE(std::filesystem::exists(folder / "tavrin-test-win32.exe")) << folder.string();
}

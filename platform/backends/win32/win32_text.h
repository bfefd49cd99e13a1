#pragma once

#include <string>
#include <string_view>

// The project's texts are UTF-8; Windows takes UTF-16 in its W calls and the system's ANSI code
// page in its A calls and in text files.
namespace platform::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);
// Characters the ANSI code page lacks become the system's default character.
std::string ToAnsi(std::string_view utf8);
std::string FromAnsi(std::string_view ansi);

}  // namespace platform::win32

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/desktop.h"

// The Windows program keeps its settings in the user's roaming application data, whatever
// characters its path holds.
TEST(SettingsFolderTest, IsTavrinInTheUsersApplicationData)
{
    const wchar_t* old = _wgetenv(L"APPDATA");
    const std::wstring kept = old != nullptr ? old : L"";
    _wputenv_s(L"APPDATA", L"C:\\Users\\プレイヤー\\AppData\\Roaming");
    EXPECT_EQ(platform::SettingsFolder(), "C:\\Users\\プレイヤー\\AppData\\Roaming\\Tavrin");
    _wputenv_s(L"APPDATA", L"");
    EXPECT_EQ(platform::SettingsFolder(), "") << "no folder named: no settings";
    _wputenv_s(L"APPDATA", kept.c_str());
}

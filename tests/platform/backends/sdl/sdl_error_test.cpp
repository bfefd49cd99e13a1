#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/desktop.h"
#include "platform/fatal_error.h"
#include "support/sdl_dummy_fixture.h"

namespace {

using SdlErrorTest = SdlDummyPlatform;

// The default error handler prints the text before it tries its message box, which the dummy
// driver cannot show: the user still gets it.
TEST_F(SdlErrorTest, TheErrorHandlerPrintsTheTextOnStandardError)
{
    testing::internal::CaptureStderr();
    platform.App().ShowException(platform::Error("画像リストを読めません"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "画像リストを読めません\n");
}

// With no display to show a message box on (no X server, SDL not started), the fatal error is
// still told on standard error, and the call returns for the caller to end the program.
TEST(SdlFatalError, WithNoDisplayItIsOnStandardError)
{
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    platform::SetFatalErrorBox(platform::DesktopErrorBox);
    testing::internal::CaptureStderr();
    platform::ShowFatalError("SDL を初期化できません");
    const std::string printed = testing::internal::GetCapturedStderr();
    platform::SetFatalErrorBox(nullptr);
    if (display) setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(printed, "SDL を初期化できません\n");
}

}  // namespace

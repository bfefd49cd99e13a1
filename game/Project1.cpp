#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Unit1.h"
#include "platform/desktop.h"
#include "program/live_session.h"
#include "program/bound_platform.h"
#include "program/options.h"
#include "program/script_check.h"
#include "program/settings_file.h"
#include "program/settings_window.h"
#include "program/version.h"

namespace {

constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

void ReportSetting(const std::string& line) { std::fprintf(stderr, "tavrin: %s\n", line.c_str()); }

// The window as the settings left it, and as the options ask for it, once the form has laid it
// out.
void ShowWindow(platform::Platform& platform, const program::SettingsFile& settings, const program::Options& options)
{
    program::RestoreWindow(platform.App().MainWindow(), settings.Read());
    if (options.Fullscreen) platform.App().MainWindow().SetFullscreen(true);
}

// The game in its window, from the devices, as without options. Ends with what the user chose in
// an error box.
int Play(platform::Platform& platform, program::SettingsFile& settings, const program::Options& options)
{
    TForm1 Form1(platform);
    ShowWindow(platform, settings, options);
    program::RunKeepingWindow(platform.App(), settings);
    return platform.App().ExitCode();
}

// The game with its recording, live trace or played script.
int PlayLive(platform::Platform& platform, platform::ProgramLayer& layer, program::SettingsFile& settings,
             const program::Options& options, std::optional<replay::Script> script)
{
    std::unique_ptr<program::LiveSession> session;
    try {
        session = std::make_unique<program::LiveSession>(platform, layer, options, std::move(script));
    } catch (const std::exception& error) {
        // Nothing to try again: the files were named on the command line.
        platform::ShowFatalError(error.what());
        return ExitFailed;
    }
    {
        TForm1 Form1(session->GamePlatform());
        session->Follow(Form1);
        ShowWindow(platform, settings, options);
        program::RunKeepingWindow(platform.App(), settings);
    }
    session->Finish();
    return platform.App().ExitCode();
}

}  // namespace

int main(int argc, char** argv)
{
    program::Options options;
    try {
        options = program::ParseOptions(argc, argv);
    } catch (const program::UsageError& error) {
        std::fprintf(stderr, "tavrin: %s (%s)\n", error.what(), program::UsageLine().c_str());
        return ExitUsage;
    }
    if (options.Help) {
        std::fputs(program::HelpText().c_str(), stdout);
        return 0;
    }
    if (options.Version) {
        std::puts("tavrin " TAVRIN_VERSION "\n" TAVRIN_COPYRIGHT_LINE);
        return 0;
    }
    std::optional<replay::Script> script;
    if (!options.Replay.empty()) {
        // The runner's messages, before any window opens.
        try {
            script = program::ReadReplayScript(options.Replay, ReportSetting);
        } catch (const program::ScriptRefused& refusal) {
            std::fprintf(stderr, "tavrin: %s\n", refusal.what());
            return ExitUsage;
        }
    }
    program::SettingsFile settings(options.NoSettings ? std::string() : platform::SettingsFolder(), ReportSetting);
    try {
        const auto desktop = platform::CreateDesktopPlatform();
        if (!settings.ControllerMappings().empty()) {
            const std::string problem = platform::AddControllerMappings(settings.ControllerMappings());
            if (!problem.empty()) ReportSetting(settings.ControllerMappings() + ": " + problem);
        }
        // The player's keys apply below the recording, which keeps what the game read.
        program::BoundPlatform platform(*desktop, settings.Read());
        if (options.Record.empty() && options.Trace.empty() && !script) return Play(platform, settings, options);
        return PlayLive(platform, desktop->Layer(), settings, options, std::move(script));
    } catch (const std::exception& error) {
        // A failure before the message loop runs (no window, no font) ends the program with its
        // text, in a message box too: a program started from the desktop has no console.
        platform::ShowFatalError(error.what());
        return ExitFailed;
    }
}

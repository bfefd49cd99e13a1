#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Unit1.h"
#include "platform/desktop.h"
#include "platform/fatal_error.h"
#include "program/bound_platform.h"
#include "program/controller_buttons.h"
#include "program/keys_editor.h"
#include "program/layer_parts.h"
#include "program/live_session.h"
#include "program/play_controls.h"
#include "program/options.h"
#include "program/script_check.h"
#include "program/settings_file.h"
#include "program/settings_window.h"
#include "program/sound_loop.h"
#include "program/sound_player.h"
#include "program/version.h"

namespace {

constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

void ReportSetting(const std::string& line) { std::fprintf(stderr, "tavrin: %s\n", line.c_str()); }

// The messages about the settings file, on standard error and, once the game plays, in its
// overlay line too: a player started from the desktop has no terminal.
class SettingsMessages {
public:
    void Report(const std::string& line)
    {
        ReportSetting(line);
        const std::string shown = InGame(line);
        if (controls_ != nullptr)
            controls_->Notify(shown);
        else
            waiting_.push_back(shown);
    }
    // The lines told so far go to the overlay, and those told later while they play.
    void ShowIn(program::PlayControls* controls)
    {
        controls_ = controls;
        if (controls_ == nullptr) return;
        for (std::string& line : waiting_) controls_->Notify(std::move(line));
        waiting_.clear();
    }

private:
    // The window is narrow: the file by its name, not its folder.
    static std::string InGame(const std::string& line)
    {
        const std::string folder = platform::SettingsFolder();
        if (folder.empty() || !line.starts_with(folder)) return line;
        const std::size_t name = line.find_first_not_of("/\\", folder.size());
        return name == std::string::npos ? line : line.substr(name);
    }

    std::vector<std::string> waiting_;
    program::PlayControls* controls_ = nullptr;
};

SettingsMessages Messages;

// The pause, the speed, the messages over the game and the keys dialog while it plays. What the
// dialog changes (the keys, the speed, the volume) applies at once and is saved at once.
class Controls {
public:
    Controls(program::BoundPlatform& platform, program::LayerParts& layer, program::SettingsFile& settings,
             program::LiveSession& session, program::SoundPlayer& sound)
        : controls_(platform.App(), layer.Take(), settings.Read()),
          keys_(layer.Take(), settings.Read(), [&](const program::Settings& chosen) {
              program::Settings kept = program::WithWindow(settings.Read(), platform.App().MainWindow());
              kept.Keys = chosen.Keys;
              kept.Buttons = chosen.Buttons;
              kept.Speed = chosen.Speed;
              kept.PauseWhenUnfocused = chosen.PauseWhenUnfocused;
              kept.Volume = chosen.Volume;
              platform.Rebind(kept);
              sound.SetVolume(kept.Volume);
              session.RewindOnBack(program::ProgramHas(kept, program::BackButton));
              controls_.Follow(kept);
              settings.Save(kept);
          })
    {
        session.RewindOnBack(program::ProgramHas(settings.Read(), program::BackButton));
        for (const std::string& note : program::ProgramButtonNotes(settings.Read())) Messages.Report(note);
        Messages.ShowIn(&controls_);
    }
    ~Controls() { Messages.ShowIn(nullptr); }

private:
    program::PlayControls controls_;
    program::KeysEditor keys_;
};

// The window as the settings left it, and as the options ask for it, once the form has laid it
// out.
void ShowWindow(platform::Platform& platform, const program::SettingsFile& settings, const program::Options& options)
{
    program::RestoreWindow(platform.App().MainWindow(), settings.Read());
    if (options.Fullscreen) platform.App().MainWindow().SetFullscreen(true);
}

// The game with what live play keeps beside it: its rewind and save slots, and a recording, live
// trace or played script when asked for; and its sound. Ends with what the user chose in an
// error box.
int PlayLive(program::BoundPlatform& platform, program::LayerParts& layer, program::SoundPlayer& sound,
             program::SettingsFile& settings, const program::Options& options, std::optional<replay::Script> script)
{
    std::unique_ptr<program::LiveSession> session;
    try {
        session = std::make_unique<program::LiveSession>(platform, layer.Take(), options, std::move(script));
    } catch (const std::exception& error) {
        // Nothing to try again: the files were named on the command line.
        platform::ShowFatalError(platform::ErrorBoxText(error));
        return ExitFailed;
    }
    {
        TForm1 Form1(session->GamePlatform());
        session->Follow(Form1);
        // F3's choice is kept as soon as it is made.
        session->ShowInputs(settings.Read().InputDisplay);
        session->OnInputsShown = [&](bool on) {
            program::Settings kept = program::WithWindow(settings.Read(), platform.App().MainWindow());
            kept.InputDisplay = on;
            settings.Save(kept);
        };
        Controls controls(platform, layer, settings, *session, sound);
        // A frame run again (a rewind, a replay's step back) is not heard again.
        session->OnFrame = [&sound](const TForm1& form, bool heard) {
            if (heard)
                sound.Heard(form);
            else
                sound.Unheard(form);
        };
        const program::SoundInLoop keys(platform.App(), layer.Take(), sound);
        ShowWindow(platform, settings, options);
        program::RunKeepingWindow(platform.App(), settings);
    }
    session->OnFrame = nullptr;
    session->Finish();
    return platform.App().ExitCode();
}

}  // namespace

int main(int argc, char** argv)
{
    // A fatal error from here on, the input unit's halt among them, shows in the backend's box too.
    platform::SetFatalErrorBox(platform::DesktopErrorBox);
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
    program::SettingsFile settings(options.NoSettings ? std::string() : platform::SettingsFolder(),
                                   [](const std::string& line) { Messages.Report(line); });
    try {
        const auto desktop = platform::CreateDesktopPlatform();
        if (!settings.ControllerMappings().empty()) {
            const std::string problem = platform::AddControllerMappings(settings.ControllerMappings());
            if (!problem.empty()) Messages.Report(settings.ControllerMappings() + ": " + problem);
        }
        // The player's keys apply below the recording, which keeps what the game read.
        program::BoundPlatform platform(*desktop, settings.Read());
        program::SoundPlayer sound(
            [&desktop](int rate, platform::AudioFill fill, std::string& why) {
                return desktop->OpenAudio(rate, std::move(fill), why);
            },
            settings.Read().Volume, options.Mute || settings.Read().Mute, ReportSetting);
        program::LayerParts layer(desktop->Layer());
        desktop->Layer().SetWholeScaling(settings.Read().WindowScaling == program::Scaling::Whole);
        return PlayLive(platform, layer, sound, settings, options, std::move(script));
    } catch (const std::exception& error) {
        // A failure before the message loop runs (no window, no font) ends the program with its
        // text, in a message box too: a program started from the desktop has no console.
        platform::ShowFatalError(platform::ErrorBoxText(error));
        return ExitFailed;
    }
}

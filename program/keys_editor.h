#pragma once

#include <functional>
#include <string>

#include "platform/keys_dialog.h"
#include "platform/program_layer.h"
#include "program/settings.h"

namespace program {

// The keys dialog's side in the program: the player's keys, controller buttons, speed and volume as the
// dialog changes them, each change applied (and so saved) at once. A key stays with one action;
// an action the game uses keeps at least one key; P stays the pause key. Opened by F1 and by the
// menu item "キー設定..." under ファイル. What the window's own controls chose (the page's
// settings: the speed, pause_when_unfocused) is a change as the dialog's are.
// The window is told the keys at the start and after each change (ProgramLayer::ShowBindings).
class KeysEditor : public platform::KeysDialog {
public:
    using Apply = std::function<void(const Settings& settings)>;

    // part: the program layer's part that takes F1; window: the layer that shows the dialog and
    // the menu item.
    KeysEditor(platform::ProgramLayer& part, Settings settings, Apply apply);
    ~KeysEditor() override;

    void Open();
    const Settings& Current() const { return settings_; }

    std::vector<platform::KeysDialogAction> Actions() const override;
    int Speed() const override { return settings_.Speed; }
    int Volume() const override { return settings_.Volume; }
    std::string Problem() const override;
    platform::KeysRefusal Refusal() const override { return refusal_; }
    void AddKey(std::size_t action, int virtualKey) override;
    void RemoveKey(std::size_t action, std::size_t index) override;
    void AddButton(std::size_t action, int button) override;
    void RemoveButton(std::size_t action, std::size_t index) override;
    void StepSpeed(int step) override;
    void StepVolume(int step) override;
    void Defaults() override;
    void Close(bool cancelled) override;

private:
    void Change(const Settings& settings);
    void Refuse(platform::KeysRefusal::Reason why, int key, std::size_t action);

    platform::ProgramLayer& part_;
    Settings settings_;
    Settings opened_;  // as they were when the dialog opened
    Apply apply_;
    platform::KeysRefusal refusal_;
    // What a change the program made must tell (Back given to fire or jump), in Problem's place.
    std::string note_;
    bool open_ = false;
};

}  // namespace program

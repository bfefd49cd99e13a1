// What the keys dialog changes and how its choices are kept; docs/settings.md ("The keys
// dialog", "A binding of the player's wins").
#include "program/keys_editor.h"

#include <algorithm>
#include <utility>

#include "platform/devices/key_names.h"
#include "program/controller_buttons.h"

namespace program {

namespace {

// Indexed by action, in the order of Settings::Keys; actions 4 and 5 are the two that also take
// controller buttons.
constexpr const char* KeyCaptions[GameKeyCount] = {"左", "上", "右", "下", "撃つ", "ジャンプ", "ボタン2", "ボタン3"};

// What one of the program's controller buttons no longer does once fire or jump has it.
const char* ProgramWorkLost(int button)
{
    // The null result for any other button is what tells AddButton that there is nothing to note.
    if (button == BackButton) return "Back では巻き戻しません (Backspace で巻き戻せます)";
    if (button == StartButton) return "Start では一時停止しません (P で一時停止できます)";
    return nullptr;
}

bool Has(const Bindings& bound, int item) { return std::find(bound.begin(), bound.end(), item) != bound.end(); }

}  // namespace

KeysEditor::KeysEditor(platform::ProgramLayer& part, Settings settings, Apply apply)
    : part_(part), settings_(std::move(settings)), opened_(settings_), apply_(std::move(apply))
{
    // A held F1 is still taken, so its repeats go to no other listener, but only the first press
    // opens the dialog.
    part_.OnKeyDown = [this](platform::ProgramKey key, bool repeat) {
        if (key != platform::ProgramKey::F1) return false;
        if (!repeat) Open();
        return true;
    };
    part_.AddMenuItem("File1", {"KeySettings1", "キー設定...", [this] { Open(); }, {}});
    part_.OnGameChosen = [this](const platform::GameChoice& choice) {
        // Works on a copy, so that Change can compare it with the settings in force and skip a
        // choice that alters nothing.
        Settings changed = settings_;
        // A speed the game has no step for changes nothing.
        if (std::find(Speeds.begin(), Speeds.end(), choice.Speed) != Speeds.end()) changed.Speed = choice.Speed;
        changed.PauseWhenUnfocused = choice.PauseWhenUnfocused;
        Change(changed);
    };
    part_.ShowBindings(*this);
}

KeysEditor::~KeysEditor()
{
    // Both handlers capture this and would be left dangling in the layer, which outlives the
    // editor. An open dialog is withdrawn for the same reason.
    part_.OnKeyDown = nullptr;
    part_.OnGameChosen = nullptr;
    if (open_) part_.ShowKeysDialog(nullptr);
}

void KeysEditor::Open()
{
    if (open_) return;
    // Taken at each opening, so a cancel undoes the changes since this opening and not those of
    // earlier ones.
    opened_ = settings_;
    refusal_ = {};
    note_.clear();
    // A window's own modal dialog closes before it returns.
    open_ = true;
    // Where no dialog was shown the flag is taken back, or the check at the top would ignore every
    // later F1.
    if (!part_.ShowKeysDialog(this)) open_ = false;
}

std::vector<platform::KeysDialogAction> KeysEditor::Actions() const
{
    std::vector<platform::KeysDialogAction> actions;
    for (std::size_t i = 0; i < GameKeyCount; ++i) {
        // The last two values, no buttons and false, stand for an action without controller
        // buttons; actions 4 and 5 get theirs below.
        platform::KeysDialogAction action{KeySettings[i], KeyCaptions[i], settings_.Keys[i], {}, false};
        // Fire and jump are the controller's buttons 0 and 1.
        const std::size_t button = i - 4;
        // For i below 4 the unsigned subtraction wraps to a huge number, so button is used only
        // after both tests. Action 5 gives button 1.
        if (i >= 4 && button < GameButtonCount) {
            action.Buttons = settings_.Buttons[button];
            action.HasButtons = true;
        }
        actions.push_back(std::move(action));
    }
    return actions;
}

void KeysEditor::AddKey(std::size_t action, int virtualKey)
{
    // A key the action already has is passed over silently, so the loop below can only find it
    // under another action.
    if (action >= GameKeyCount || Has(settings_.Keys[action], virtualKey)) return;
    if (std::find(ProgramKeys.begin(), ProgramKeys.end(), virtualKey) != ProgramKeys.end())
        return Refuse(platform::KeysRefusal::Reason::ProgramKey, virtualKey, action);
    // The refusal carries the action that holds the key, not the one asked for, since Problem
    // names the holder.
    for (std::size_t other = 0; other < GameKeyCount; ++other)
        if (Has(settings_.Keys[other], virtualKey)) return Refuse(platform::KeysRefusal::Reason::KeyTaken, virtualKey, other);
    Settings changed = settings_;
    changed.Keys[action].push_back(virtualKey);
    Change(changed);
}

void KeysEditor::RemoveKey(std::size_t action, std::size_t index)
{
    if (action >= GameKeyCount || index >= settings_.Keys[action].size()) return;
    // Actions from UsedGameKeys on may lose their last key; those before it may not.
    if (action < UsedGameKeys && settings_.Keys[action].size() == 1)
        return Refuse(platform::KeysRefusal::Reason::LastKey, settings_.Keys[action][0], action);
    Settings changed = settings_;
    changed.Keys[action].erase(changed.Keys[action].begin() + static_cast<long>(index));
    Change(changed);
}

void KeysEditor::AddButton(std::size_t action, int button)
{
    // Wraps for actions 0 to 3, which the test on action rejects before slot can index anything.
    const std::size_t slot = action - 4;
    if (action < 4 || slot >= GameButtonCount || Has(settings_.Buttons[slot], button)) return;
    // Adding 4 turns the slot back into an action for the refusal: slot 1 is reported as action 5.
    for (std::size_t other = 0; other < GameButtonCount; ++other)
        if (Has(settings_.Buttons[other], button)) return Refuse(platform::KeysRefusal::Reason::ButtonTaken, button, other + 4);
    Settings changed = settings_;
    changed.Buttons[slot].push_back(button);
    // Must come before the note is set, because Change clears note_.
    Change(changed);
    // Not refused: the player's binding wins over the program's use of the button, and the player
    // is told.
    if (const char* lost = ProgramWorkLost(button))
        note_ = "ボタン" + std::to_string(button) + " は「" + KeyCaptions[action] + "」のボタンです: " + lost;
}

void KeysEditor::RemoveButton(std::size_t action, std::size_t index)
{
    const std::size_t slot = action - 4;
    // Unlike a key, the last button may go: no minimum is kept here.
    if (action < 4 || slot >= GameButtonCount || index >= settings_.Buttons[slot].size()) return;
    Settings changed = settings_;
    changed.Buttons[slot].erase(changed.Buttons[slot].begin() + static_cast<long>(index));
    Change(changed);
}

void KeysEditor::StepSpeed(int step)
{
    // The step is subtracted, so a positive one moves towards the front of Speeds. From place 2, a
    // step of 1 gives place 1; at either end the clamp holds the place, and Change then finds
    // nothing new.
    const auto at = std::find(Speeds.begin(), Speeds.end(), settings_.Speed);
    const long place = std::clamp(static_cast<long>(at - Speeds.begin()) - step, 0L, static_cast<long>(Speeds.size()) - 1);
    Settings changed = settings_;
    changed.Speed = Speeds[static_cast<std::size_t>(place)];
    Change(changed);
}

void KeysEditor::StepVolume(int step)
{
    // A volume between the tens from the file goes to the next ten that way.
    constexpr int Step = 10;
    const int volume = settings_.Volume;
    // Only the sign of step counts, and zero goes down. From 45, up gives (4 + 1) * 10 = 50 and
    // down gives (54 / 10 - 1) * 10 = 40; from 40, down gives (49 / 10 - 1) * 10 = 30. The clamp
    // below catches 110 and -10.
    const int next = step > 0 ? (volume / Step + 1) * Step : ((volume + Step - 1) / Step - 1) * Step;
    Settings changed = settings_;
    changed.Volume = std::clamp(next, 0, 100);
    Change(changed);
}

void KeysEditor::Defaults()
{
    // Starting from the current settings keeps the volume and PauseWhenUnfocused as the player has
    // them.
    Settings changed = settings_;
    const Settings defaults;
    changed.Keys = defaults.Keys;
    changed.Buttons = defaults.Buttons;
    changed.Speed = defaults.Speed;
    Change(changed);
}

void KeysEditor::Close(bool cancelled)
{
    open_ = false;
    refusal_ = {};
    note_.clear();
    // Going back is a change like any other: it is applied and shown to the window, unless the
    // settings already equal those at opening.
    if (cancelled) Change(opened_);
}

std::string KeysEditor::Problem() const
{
    // For ButtonTaken the field holds a button number, so this name is meaningless there and that
    // case prints the number instead.
    const std::string key = platform::NameOfKey(refusal_.Key);
    const std::string action = KeyCaptions[refusal_.Action];
    switch (refusal_.Why) {
    case platform::KeysRefusal::Reason::None: return note_;
    case platform::KeysRefusal::Reason::ProgramKey:
        // Every program key other than M gets the pause text, so a new entry in ProgramKeys needs
        // its own wording here.
        return key + (refusal_.Key == 'M' ? " は音を消す・出すキーです" : " は一時停止のキーです");
    case platform::KeysRefusal::Reason::KeyTaken: return key + " はすでに「" + action + "」のキーです";
    case platform::KeysRefusal::Reason::LastKey: return "「" + action + "」のキーは一つは要ります";
    case platform::KeysRefusal::Reason::ButtonTaken:
        return "ボタン" + std::to_string(refusal_.Key) + " はすでに「" + action + "」のボタンです";
    }
    return {};
}

void KeysEditor::Refuse(platform::KeysRefusal::Reason why, int key, std::size_t action)
{
    // A refusal and a note exclude each other: Problem returns the note only while the reason is
    // None.
    refusal_ = {why, key, action};
    note_.clear();
}

// The one way settings_ is altered after construction. Even a change to equal settings clears the
// last message. Otherwise settings_ is replaced before apply_ and ShowBindings run, since the
// window is handed this object and reads the new values through it.
void KeysEditor::Change(const Settings& settings)
{
    refusal_ = {};
    note_.clear();
    if (settings == settings_) return;
    settings_ = settings;
    apply_(settings_);
    part_.ShowBindings(*this);
}

}  // namespace program

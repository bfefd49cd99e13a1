/*
 * Drives the editor behind the keys dialog through a headless window, without drawing a dialog. A
 * change goes to the editor, which checks it, updates its current settings, passes them to the
 * callback and tells the window the new keys; a refused change leaves the settings alone and gives
 * a problem text with the same reason in parts. The tests compare these outputs with each other,
 * so the dialog, the window and the applied settings cannot drift apart. The later tests cover the
 * menu entry and choices made with the window's own controls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backends/headless/headless.h"
#include "program/keys_editor.h"
#include "program/layer_parts.h"
#include "support/cases.h"

// The keys dialog's side in the program: each change the player makes is applied at once, a key
// stays with one action, an action the game uses keeps a key, P stays the pause key, Escape
// gives back what there was when it opened.
namespace {

using program::Bindings;
using program::Settings;
// Places in Settings::Keys and in the list of actions. Buttons are stored by a separate index, so
// fire's are Buttons[0] and jump's Buttons[1].
constexpr std::size_t Fire = 4, Jump = 5;

struct Case {
    const char* Name;
    std::function<void(program::KeysEditor&)> Do;
    std::function<void(Settings&)> Expected;  // from the defaults
    // May be set although the change was made: giving Back or Start to an action succeeds with a
    // notice, and Refusal then stays empty.
    std::string Problem;
    platform::KeysRefusal Refusal;  // the same, in parts
};

using Reason = platform::KeysRefusal::Reason;


// Moving fire to C adds C before removing Z at place 0, because removing the only key first would
// be refused. The action in a refusal depends on the reason: for a key or button already taken it
// is the one that holds it, for a program key the one that asked. So adding X to fire names jump,
// while adding M to fire names fire.
const Case Cases[] = {
    {"a key added", [](program::KeysEditor& e) { e.AddKey(Fire, 'C'); }, [](Settings& s) { s.Keys[Fire] = {'Z', 'C'}; }, "", {}},
    {"fire moved to C", [](program::KeysEditor& e) { e.AddKey(Fire, 'C'); e.RemoveKey(Fire, 0); },
     [](Settings& s) { s.Keys[Fire] = {'C'}; }, "", {}},
    {"another action's key refused", [](program::KeysEditor& e) { e.AddKey(Fire, 'X'); }, [](Settings&) {},
     "X はすでに「ジャンプ」のキーです", {Reason::KeyTaken, 'X', Jump}},
    {"the pause key refused", [](program::KeysEditor& e) { e.AddKey(Jump, 'P'); }, [](Settings&) {}, "P は一時停止のキーです",
     {Reason::ProgramKey, 'P', Jump}},
    {"the sound key refused", [](program::KeysEditor& e) { e.AddKey(Fire, 'M'); }, [](Settings&) {}, "M は音を消す・出すキーです",
     {Reason::ProgramKey, 'M', Fire}},
    {"the last key of a used action stays", [](program::KeysEditor& e) { e.RemoveKey(Jump, 0); }, [](Settings&) {},
     "「ジャンプ」のキーは一つは要ります", {Reason::LastKey, 'X', Jump}},
    {"an unused action may have none", [](program::KeysEditor& e) { e.RemoveKey(6, 0); }, [](Settings& s) { s.Keys[6] = {}; }, "", {}},
    {"a button added and the other's refused",
     [](program::KeysEditor& e) {
         // Fire gets 3 beside its 0, then jump is refused the same button. The first change
         // stands, so only Buttons[0] differs from the defaults.
         e.AddButton(Fire, 3);
         e.AddButton(Jump, 3);
     },
     [](Settings& s) { s.Buttons[0] = {0, 3}; }, "ボタン3 はすでに「撃つ」のボタンです", {Reason::ButtonTaken, 3, Fire}},
    {"Back given to jump, and told it no longer rewinds", [](program::KeysEditor& e) { e.AddButton(Jump, 6); },
     [](Settings& s) { s.Buttons[1] = {1, 6}; }, "ボタン6 は「ジャンプ」のボタンです: Back では巻き戻しません (Backspace で巻き戻せます)", {}},
    {"Start given to fire, and told it no longer pauses", [](program::KeysEditor& e) { e.AddButton(Fire, 7); },
     [](Settings& s) { s.Buttons[0] = {0, 7}; }, "ボタン7 は「撃つ」のボタンです: Start では一時停止しません (P で一時停止できます)", {}},
    {"slower, and no slower than 50", [](program::KeysEditor& e) { for (int i = 0; i < 9; ++i) e.StepSpeed(-1); },
     [](Settings& s) { s.Speed = 50; }, "", {}},
    {"louder, and no louder than 100", [](program::KeysEditor& e) { for (int i = 0; i < 5; ++i) e.StepVolume(1); },
     [](Settings& s) { s.Volume = 100; }, "", {}},
    {"quieter down to silent", [](program::KeysEditor& e) { for (int i = 0; i < 9; ++i) e.StepVolume(-1); },
     [](Settings& s) { s.Volume = 0; }, "", {}},
    {"the defaults",
     [](program::KeysEditor& e) {
         // Changes a key and the speed first, so that Defaults has two kinds of setting to put
         // back.
         e.AddKey(Fire, 'C');
         e.StepSpeed(-1);
         e.Defaults();
     },
     [](Settings&) {}, "", {}},
    {"Escape gives back what there was",
     [](program::KeysEditor& e) {
         // Closing with true is the Escape path. It returns to the settings held when F1 opened
         // the dialog, here the defaults, undoing changes that had already been applied.
         e.AddKey(Fire, 'C');
         e.StepSpeed(-2);
         e.Close(true);
     },
     [](Settings&) {}, "", {}},
};

class KeysDialogChanges : public testing::TestWithParam<Case> {};

TEST_P(KeysDialogChanges, AreAppliedAtOnceOrRefusedWithAReason)
{
    // The order of these matters: the layer uses the window, and the editor uses the layer and the
    // callback's list, so each must outlive the ones declared after it.
    platform::headless::HeadlessWindow window;
    program::LayerParts layer(window);
    std::vector<Settings> applied;
    program::KeysEditor editor(layer.Take(), Settings{}, [&](const Settings& s) { applied.push_back(s); });
    // The dialog must be opened before the case runs, since Escape goes back to the settings at
    // that moment.
    ASSERT_TRUE(window.PressKey(platform::ProgramKey::F1)) << "F1 opens it";
    ASSERT_EQ(window.Dialog, &editor);
    GetParam().Do(editor);
    Settings expected;
    GetParam().Expected(expected);
    EXPECT_EQ(editor.Current(), expected);
    EXPECT_EQ(editor.Problem(), GetParam().Problem);
    EXPECT_EQ(editor.Refusal(), GetParam().Refusal);
    // A refused change may never call the callback, so an empty list counts as the defaults the
    // editor started with.
    const Settings last = applied.empty() ? Settings{} : applied.back();
    EXPECT_EQ(last, expected) << "the last change is what was applied";
    // Checked with ASSERT because the next line indexes the list and would read past its end if it
    // were too short.
    ASSERT_EQ(window.Bindings.size(), program::GameKeyCount);
    EXPECT_EQ(window.Bindings[Fire].Keys, expected.Keys[Fire]) << "the window was told the keys as they are";
}

INSTANTIATE_TEST_SUITE_P(Dialog, KeysDialogChanges, testing::ValuesIn(Cases), CaseName());

// A volume the file gave between the tens steps to the next ten either way.
TEST(KeysDialog, AVolumeBetweenTheTensStepsToTheNextTen)
{
    platform::headless::HeadlessWindow window;
    program::LayerParts layer(window);
    Settings settings;
    settings.Volume = 35;
    std::vector<int> applied;
    program::KeysEditor editor(layer.Take(), settings, [&](const Settings& s) { applied.push_back(s.Volume); });
    editor.StepVolume(1);
    editor.StepVolume(-1);
    editor.StepVolume(-1);
    // From 35, one step up gives 40, not 45, and two steps down give 30 and 20. All three values
    // are here because each step is applied on its own.
    EXPECT_EQ(applied, (std::vector<int>{40, 30, 20}));
    EXPECT_EQ(editor.Volume(), 20);
}

TEST(KeysDialog, IsFirstInTheFileMenuAndShowsTheActions)
{
    platform::headless::HeadlessWindow window;
    program::LayerParts layer(window);
    program::KeysEditor editor(layer.Take(), Settings{}, [](const Settings&) {});
    ASSERT_EQ(window.ProgramItems.size(), 1u);
    EXPECT_EQ(window.ProgramItems[0].first, "File1");
    EXPECT_EQ(window.ProgramItems[0].second.Caption, "キー設定...");
    // Calls the menu item's handler directly; it must open the same dialog as F1.
    window.ProgramItems[0].second.OnClick();
    EXPECT_EQ(window.Dialog, &editor);
    const auto actions = editor.Actions();
    ASSERT_EQ(actions.size(), program::GameKeyCount);
    EXPECT_EQ(actions[Fire].Caption, "撃つ");
    EXPECT_EQ(actions[Fire].Name, "fire");
    EXPECT_EQ(actions[Fire].Keys, Bindings{'Z'});
    EXPECT_TRUE(actions[Jump].HasButtons);
    EXPECT_EQ(actions[Jump].Buttons, Bindings{1});
    // Only some actions can be played with controller buttons, and the first is not one of them.
    EXPECT_FALSE(actions[0].HasButtons);
}

TEST(KeysDialog, TakesWhatTheWindowsOwnControlsChose)
{
    platform::headless::HeadlessWindow window;
    program::LayerParts layer(window);
    // Each part of the program takes its own layer from the window, so the editor here is the
    // second. A choice must reach it even though the part before it ignores choices.
    layer.Take();  // a part before it that has no use for the choice
    std::vector<Settings> applied;
    {
        // The editor lives in this block so that the end of the test can check what happens once
        // it is gone.
        program::KeysEditor editor(layer.Take(), Settings{}, [&](const Settings& s) { applied.push_back(s); });
        window.Choose({60, true});
        EXPECT_EQ(editor.Speed(), 60) << "the dialog shows it";
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied.back().Speed, 60);
        EXPECT_TRUE(applied.back().PauseWhenUnfocused);
        // 55 lies between two steps and the others are outside the range. Each comes with a pause
        // choice as well, and the whole choice is dropped, so the callback is not called.
        for (const int refused : {55, 0, 300, -50}) window.Choose({refused, true});
        EXPECT_EQ(applied.size(), 1u) << "a speed the game has no step for changes nothing";
        window.Choose({70, false});
        EXPECT_EQ(applied.back().Speed, 70);
        EXPECT_FALSE(applied.back().PauseWhenUnfocused);
        // The step starts from the 70 chosen in the window and not from the speed the editor was
        // created with.
        editor.StepSpeed(+1);
        EXPECT_EQ(applied.back().Speed, 80) << "the dialog goes on from the chosen speed";
    }
    // The count stays at three, for 60, 70 and 80: a destroyed editor must no longer be reached by
    // the window, which outlives it.
    window.Choose({50, false});
    EXPECT_EQ(applied.size(), 3u) << "no editor, nothing listens";
}

}  // namespace

/*
 * Shows the key, speed and volume settings in an ImGui window and passes changes straight on to a
 * KeysDialog, keeping only the chosen action and the action awaiting a key. Key handles SDL key
 * presses and Draw handles clicks while it builds the frame, both through the same KeysDialog
 * methods. F1, Escape, the two closing buttons and the title bar's close box all end in Close,
 * which hides the window before it tells the KeysDialog.
 */
#include "platform/backends/sdl/sdl_keys_dialog.h"

#include <imgui.h>

#include <string>

#include "platform/backends/sdl/sdl_system.h"
#include "platform/devices/key_names.h"

namespace platform::sdl {

namespace {

constexpr int ControllerButtonCount = 32;

// The virtual key of a pressed key, by the place the game reads; 0 for a key no game key may have.
int VirtualKeyOf(SDL_Scancode scancode)
{
    for (const KeyName& key : KeyNames())
        if (ScancodeOf(key.VirtualKey) == scancode) return key.VirtualKey;
    return 0;
}

}  // namespace

void SdlKeysDialog::Show(KeysDialog* dialog)
{
    dialog_ = dialog;
    selected_ = 0;
    waiting_.reset();
}

void SdlKeysDialog::Close(bool cancelled)
{
    // The pointer is saved because Show(nullptr) clears it. The window is already closed when the
    // KeysDialog hears of it, so a dialog shown from there would not be wiped out afterwards.
    KeysDialog* dialog = dialog_;
    Show(nullptr);
    dialog->Close(cancelled);
}

void SdlKeysDialog::Key(const SDL_KeyboardEvent& key)
{
    // Repeats are dropped: a held Enter that has just started the wait would otherwise be taken as
    // the key to add.
    if (dialog_ == nullptr || key.repeat != 0) return;
    const SDL_Keycode code = key.keysym.sym;
    if (waiting_) {
        // Escape ends the wait without closing the dialog. A key with no virtual key adds nothing
        // but ends the wait as well.
        if (code != SDLK_ESCAPE) {
            const int virtualKey = VirtualKeyOf(key.keysym.scancode);
            if (virtualKey != 0) dialog_->AddKey(*waiting_, virtualKey);
        }
        waiting_.reset();
        return;
    }
    const std::size_t actions = dialog_->Actions().size();
    switch (code) {
    // Adding actions before taking 1 off keeps the unsigned index from wrapping: with 5 actions,
    // Up from 0 gives (0 + 5 - 1) % 5 = 4. The remainder needs at least one action.
    case SDLK_UP: selected_ = (selected_ + actions - 1) % actions; break;
    case SDLK_DOWN: selected_ = (selected_ + 1) % actions; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: waiting_ = selected_; break;
    case SDLK_DELETE:
    case SDLK_BACKSPACE: dialog_->RemoveKey(selected_, 0); break;
    case SDLK_LEFT: dialog_->StepSpeed(-1); break;
    case SDLK_RIGHT: dialog_->StepSpeed(1); break;
    case SDLK_PAGEDOWN: dialog_->StepVolume(-1); break;
    case SDLK_PAGEUP: dialog_->StepVolume(1); break;
    case SDLK_HOME: dialog_->Defaults(); break;
    case SDLK_F1: Close(false); break;
    case SDLK_ESCAPE: Close(true); break;
    default: break;
    }
}

// One line per action (what it is bound to), the chosen one's keys and buttons as buttons that
// take them away below the list: small enough for the window at 標準.
void SdlKeysDialog::Draw()
{
    if (dialog_ == nullptr) return;
    const ImGuiViewport& view = *ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(ImVec2(view.Size.x / 2, view.Size.y / 2), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(4, 2));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, 2));
    bool open = true;
    const bool shown = ImGui::Begin("キー設定", &open, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize
                                                         | ImGuiWindowFlags_NoSavedSettings);
    ImGui::PopStyleVar(2);
    if (shown) DrawContent();
    // ImGui wants End after Begin even when Begin returned false.
    ImGui::End();
    // The close box passes false, as F1 does. dialog_ is tested again because DrawContent may have
    // closed the dialog in this same frame.
    if (!open && dialog_ != nullptr) Close(false);
}

void SdlKeysDialog::DrawContent()
{
    const auto actions = dialog_->Actions();
    if (selected_ >= actions.size()) selected_ = 0;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const KeysDialogAction& action = actions[i];
        std::string bound;
        for (const int key : action.Keys) bound += (bound.empty() ? "" : ", ") + NameOfKey(key);
        // Keys come first, then buttons: an action with no keys and buttons 0 and 3 reads "ボタン0,
        // ボタン3".
        for (const int button : action.Buttons) bound += (bound.empty() ? "" : ", ") + ("ボタン" + std::to_string(button));
        ImGui::PushID(static_cast<int>(i));
        // A click counts at once: the buttons below the list already belong to the newly chosen
        // action.
        if (ImGui::Selectable(action.Caption.c_str(), i == selected_)) selected_ = i;
        ImGui::SameLine(64);
        ImGui::TextUnformatted(bound.c_str());
        ImGui::PopID();
    }
    ImGui::Separator();
    const KeysDialogAction& chosen = actions[selected_];
    for (std::size_t k = 0; k < chosen.Keys.size(); ++k) {
        ImGui::PushID(static_cast<int>(k));
        if (ImGui::SmallButton((NameOfKey(chosen.Keys[k]) + " x").c_str())) dialog_->RemoveKey(selected_, k);
        ImGui::PopID();
        ImGui::SameLine();
    }
    // waiting_ holds its own index, so choosing another line during the wait does not redirect the
    // key. Pressing this button again does, to the action chosen by then.
    if (ImGui::SmallButton(waiting_ ? "キーを押してください" : "+キー")) waiting_ = selected_;
    if (chosen.HasButtons) {
        for (std::size_t b = 0; b < chosen.Buttons.size(); ++b) {
            ImGui::SameLine();
            // Starting at 100 keeps these ids apart from those of the key buttons above, which
            // count from 0.
            ImGui::PushID(100 + static_cast<int>(b));
            if (ImGui::SmallButton(("ボタン" + std::to_string(chosen.Buttons[b]) + " x").c_str()))
                dialog_->RemoveButton(selected_, b);
            ImGui::PopID();
        }
        ImGui::SameLine();
        ImGui::SetNextItemWidth(64);
        if (ImGui::BeginCombo("##button", "+ボタン", ImGuiComboFlags_NoArrowButton)) {
            for (int button = 0; button < ControllerButtonCount; ++button)
                if (ImGui::Selectable(("ボタン" + std::to_string(button)).c_str())) dialog_->AddButton(selected_, button);
            ImGui::EndCombo();
        }
    }
    ImGui::Text("速度 %d%%", dialog_->Speed());
    ImGui::SameLine();
    if (ImGui::SmallButton("<")) dialog_->StepSpeed(-1);
    ImGui::SameLine();
    if (ImGui::SmallButton(">")) dialog_->StepSpeed(1);
    ImGui::SameLine(0, 12);
    ImGui::Text("音量 %d%%", dialog_->Volume());
    ImGui::SameLine();
    // ImGui does not show what follows ##; it only gives this button a different id from the
    // speed's.
    if (ImGui::SmallButton("<##volume")) dialog_->StepVolume(-1);
    ImGui::SameLine();
    if (ImGui::SmallButton(">##volume")) dialog_->StepVolume(1);
    if (ImGui::SmallButton("初期設定")) dialog_->Defaults();
    ImGui::SameLine();
    // Both answers are kept until the end because Close clears dialog_, which Problem is still
    // read through below.
    const bool done = ImGui::SmallButton("閉じる");
    ImGui::SameLine();
    const bool cancelled = ImGui::SmallButton("取り消し");
    const std::string problem = dialog_->Problem();
    if (!problem.empty()) ImGui::TextUnformatted(problem.c_str());
    if (cancelled)
        Close(true);
    else if (done)
        Close(false);
}

}  // namespace platform::sdl

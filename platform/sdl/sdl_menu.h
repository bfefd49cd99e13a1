#pragma once

#include <functional>
#include <vector>

#include <SDL.h>
#include <imgui.h>

#include "platform/app.h"
#include "platform/sdl/sdl_font.h"

namespace platform::sdl {

// The window's menu bar, drawn by Dear ImGui into the top of the window as a plain light desktop
// menu bar. It owns the ImGui context.
class SdlMenuBar {
public:
    static constexpr float FontPixels = 13;

    // Raises Error when no Japanese font is found.
    SdlMenuBar(SDL_Window* window, SDL_Renderer* renderer);
    ~SdlMenuBar();
    SdlMenuBar(const SdlMenuBar&) = delete;
    SdlMenuBar& operator=(const SdlMenuBar&) = delete;

    // Height in pixels: one line of text with the frame padding above and below.
    int Height() const;
    // Takes the items and builds the font for their captions.
    void SetItems(const std::vector<MenuItem>& menu);
    void ProcessEvent(const SDL_Event& event);
    // Draws one frame of the bar, and of the menu that is open, into the renderer.
    void Render();
    // A menu of the bar was open at the end of the last frame.
    bool IsOpen() const { return open_; }
    // The click handler of the item chosen in the last frame, handed out once; empty if none.
    std::function<void()> TakeClick();

private:
    void DrawItem(const MenuItem& item);

    FontFile font_;
    std::vector<MenuItem> items_;
    std::vector<ImWchar> glyphs_;  // ImGui keeps a pointer to these until the atlas is built
    std::function<void()> chosen_;
    bool open_ = false;
};

}  // namespace platform::sdl

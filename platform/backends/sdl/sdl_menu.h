#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <imgui.h>

#include "platform/app.h"
#include "platform/backends/sdl/sdl_font.h"
#include "platform/backends/sdl/sdl_keys_dialog.h"
#include "platform/backends/sdl/sdl_mapped_file.h"

namespace platform::sdl {

// The window's menu bar, drawn by Dear ImGui into the top of the window as a plain light desktop
// menu bar. It owns the ImGui context.
//
// Drawing the bar with ImGui takes about 100 µs, and nearly every frame it looks as before: the
// bar is drawn into a texture, and while nothing that ImGui reads has changed for a few frames
// (the window's size and focus, the mouse's place, buttons and focus, an event ImGui handles) and
// no menu is open, that texture is shown instead.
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
    // Draws the bar, the menu that is open and the overlay's line (empty: none) into the
    // renderer. The line sits at the client area's top-left corner, over the scene; while it
    // shows, ImGui draws every present.
    void Render(const std::string& overlay);
    // A menu of the bar, or the keys dialog, was open at the end of the last frame.
    bool IsOpen() const { return open_ || dialog_.Open(); }
    SdlKeysDialog& Dialog() { return dialog_; }
    // The click handler of the item chosen in the last frame, handed out once; empty if none.
    std::function<void()> TakeClick();
    // How many times ImGui has drawn the bar.
    int Redraws() const { return redraws_; }

private:
    // What ImGui reads when it starts a frame, besides the events.
    struct Inputs {
        int WindowWidth, WindowHeight, MouseX, MouseY;
        Uint32 WindowFlags, MouseButtons;
        SDL_Window* KeyboardFocus;
        SDL_Window* MouseFocus;
        bool operator==(const Inputs&) const = default;
    };
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };
    // Frames drawn by ImGui after the last change before the texture is trusted: a click reaches
    // ImGui over two frames, and a closed menu leaves its hover state one frame later.
    static constexpr int SteadyFrames = 3;

    Inputs CurrentInputs() const;
    // Takes the font file back from the atlas, and once the atlas is built lets it drop what it
    // was built from.
    void ReleaseFontFile();
    void DrawItem(const MenuItem& item);
    void DrawOverlay(const std::string& text) const;
    // The bar drawn by ImGui into the texture, which is made to the window's width when needed;
    // false when the renderer cannot draw into a texture.
    bool DrawIntoTexture(ImDrawData* drawing, int width);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    FontFile font_;
    std::unique_ptr<MappedFile> fontFile_;  // the atlas reads it until it is built
    std::vector<MenuItem> items_;
    std::vector<ImWchar> glyphs_;  // ImGui keeps a pointer to these until the atlas is built
    std::function<void()> chosen_;
    bool open_ = false;
    SdlKeysDialog dialog_;
    std::unique_ptr<SDL_Texture, TextureDeleter> bar_;
    bool barValid_ = false;
    Inputs inputs_{};
    bool changed_ = true;
    int steadyFrames_ = 0;
    int redraws_ = 0;
};

}  // namespace platform::sdl

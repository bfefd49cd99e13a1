#include "platform/backends/sdl/sdl_menu.h"

#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "platform/error.h"

namespace platform::sdl {

namespace {

// A desktop menu bar: square corners everywhere, no frame around the bar itself; the open menus
// keep their thin border.
void StyleAsDesktopMenu()
{
    ImGui::StyleColorsLight();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowBorderSize = 0;
    style.WindowRounding = 0;
    style.ChildRounding = 0;
    style.FrameRounding = 0;
    style.PopupRounding = 0;
    style.ScrollbarRounding = 0;
    style.GrabRounding = 0;
    style.TabRounding = 0;
}

}  // namespace

SdlMenuBar::SdlMenuBar(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer), font_(FindJapaneseFont())
{
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // The game writes no files of its own.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // The window decides where the mouse cursor shows.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    StyleAsDesktopMenu();
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    ImGui_ImplSDLRenderer_Init(renderer);
}

SdlMenuBar::~SdlMenuBar()
{
    ReleaseFontFile();
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

int SdlMenuBar::Height() const
{
    return static_cast<int>(FontPixels + 2 * ImGui::GetStyle().FramePadding.y);
}

void SdlMenuBar::SetItems(const std::vector<MenuItem>& menu)
{
    // ImGui stops the program on a font file it cannot read, so that is checked here first. The
    // file is mapped, not read: the captions need a few of its glyphs.
    std::unique_ptr<MappedFile> file = MappedFile::Open(font_.Path);
    if (!file || file->Size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw Error("メニューのフォントファイル " + font_.Path + " を読めません");
    items_ = menu;
    glyphs_ = CaptionGlyphRanges(items_);
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    ReleaseFontFile();
    atlas.Clear();
    fontFile_ = std::move(file);
    ImFontConfig config;
    config.FontNo = font_.Index;
    config.OversampleH = 1;
    config.PixelSnapH = true;
    // Data the atlas does not own it copies whole; this bar takes the mapping back from the atlas
    // before the atlas would free it (ReleaseFontFile).
    config.FontDataOwnedByAtlas = true;
    if (!atlas.AddFontFromMemoryTTF(const_cast<void*>(fontFile_->Data()), static_cast<int>(fontFile_->Size()),
                                    FontPixels, &config, glyphs_.data()))
        throw Error("メニューのフォントファイル " + font_.Path + " を読めません");
    // The renderer backend builds the new atlas into a texture at the next frame.
    ImGui_ImplSDLRenderer_DestroyFontsTexture();
    changed_ = true;
}

void SdlMenuBar::ProcessEvent(const SDL_Event& event)
{
    // A held key's repeats change nothing ImGui keeps.
    const bool repeat = (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.repeat != 0;
    if (ImGui_ImplSDL2_ProcessEvent(&event) && !repeat) changed_ = true;
}

SdlMenuBar::Inputs SdlMenuBar::CurrentInputs() const
{
    Inputs now{};
    SDL_GetWindowSize(window_, &now.WindowWidth, &now.WindowHeight);
    now.WindowFlags = SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_INPUT_FOCUS | SDL_WINDOW_MOUSE_FOCUS);
    now.MouseButtons = SDL_GetMouseState(&now.MouseX, &now.MouseY);
    now.KeyboardFocus = SDL_GetKeyboardFocus();
    now.MouseFocus = SDL_GetMouseFocus();
    return now;
}

void SdlMenuBar::Render(const std::string& overlay)
{
    const Inputs now = CurrentInputs();
    if (changed_ || IsOpen() || now != inputs_ || !overlay.empty()) {
        steadyFrames_ = 0;
        inputs_ = now;
        changed_ = false;
    }
    if (steadyFrames_ >= SteadyFrames && barValid_) {
        const SDL_Rect place{0, 0, now.WindowWidth, Height()};
        SDL_RenderCopy(renderer_, bar_.get(), nullptr, &place);
        return;
    }
    ++steadyFrames_;
    ++redraws_;
    ImGui_ImplSDLRenderer_NewFrame();
    // The renderer backend has built the atlas into a texture: the font file is no longer needed.
    if (fontFile_ && ImGui::GetIO().Fonts->IsBuilt()) ReleaseFontFile();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (ImGui::BeginMainMenuBar()) {
        for (const MenuItem& item : items_) DrawItem(item);
        ImGui::EndMainMenuBar();
    }
    if (!overlay.empty()) DrawOverlay(overlay);
    open_ = ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
    dialog_.Draw();
    ImGui::Render();
    // An open menu and the overlay reach down over the scene: they are drawn straight into the
    // window.
    barValid_ = !IsOpen() && overlay.empty() && DrawIntoTexture(ImGui::GetDrawData(), now.WindowWidth);
    if (!barValid_) {
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
        return;
    }
    const SDL_Rect place{0, 0, now.WindowWidth, Height()};
    SDL_RenderCopy(renderer_, bar_.get(), nullptr, &place);
}

bool SdlMenuBar::DrawIntoTexture(ImDrawData* drawing, int width)
{
    int barWidth = 0, barHeight = 0;
    if (bar_) SDL_QueryTexture(bar_.get(), nullptr, nullptr, &barWidth, &barHeight);
    if (!bar_ || barWidth != width || barHeight != Height()) {
        // The window's own pixel format, so that ImGui's blending gives the same pixels here.
        bar_.reset(width > 0 ? SDL_CreateTexture(renderer_, SDL_GetWindowPixelFormat(window_), SDL_TEXTUREACCESS_TARGET,
                                                 width, Height())
                             : nullptr);
        if (!bar_) return false;
    }
    if (SDL_SetRenderTarget(renderer_, bar_.get()) != 0) return false;
    // The bar's background is opaque: what lies below it does not show.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    ImGui_ImplSDLRenderer_RenderDrawData(drawing);
    SDL_SetRenderTarget(renderer_, nullptr);
    return true;
}

void SdlMenuBar::ReleaseFontFile()
{
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // The atlas frees the data of the fonts it owns: the mapping is not its to free.
    for (ImFontConfig& config : atlas.ConfigData) config.FontData = nullptr;
    if (atlas.IsBuilt()) {
        atlas.ClearInputData();
        // The texture holds the atlas's pixels now.
        atlas.ClearTexData();
    }
    fontFile_.reset();
}

// White text on a dark band, small enough to leave the scene readable around it. A line longer
// than the window goes on below itself (broken at a blank, or inside a word that alone is too
// long), never past the window's edge.
void SdlMenuBar::DrawOverlay(const std::string& text) const
{
    constexpr float Margin = 2;
    constexpr float Padding = 3;
    ImDrawList& drawing = *ImGui::GetForegroundDrawList();
    const float wrap = std::max(1.0f, ImGui::GetIO().DisplaySize.x - 2 * (Margin + Padding));
    const ImVec2 size = ImGui::CalcTextSize(text.c_str(), nullptr, false, wrap);
    const ImVec2 corner(Margin, static_cast<float>(Height()) + Margin);
    const ImVec2 textAt(corner.x + Padding, corner.y + Padding);
    drawing.AddRectFilled(corner, ImVec2(textAt.x + size.x + Padding, textAt.y + size.y + Padding),
                          IM_COL32(0, 0, 0, 160));
    drawing.AddText(ImGui::GetFont(), ImGui::GetFontSize(), textAt, IM_COL32(255, 255, 255, 255), text.c_str(), nullptr,
                    wrap);
}

std::function<void()> SdlMenuBar::TakeClick() { return std::exchange(chosen_, nullptr); }

void SdlMenuBar::DrawItem(const MenuItem& item)
{
    // The name keeps the ImGui id unique whatever the captions are.
    const std::string label = item.Caption + "##" + item.Name;
    if (item.Items.empty()) {
        if (ImGui::MenuItem(label.c_str()) && item.OnClick) chosen_ = item.OnClick;
        return;
    }
    if (ImGui::BeginMenu(label.c_str())) {
        for (const MenuItem& child : item.Items) DrawItem(child);
        ImGui::EndMenu();
    }
}

}  // namespace platform::sdl

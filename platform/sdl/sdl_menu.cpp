#include "platform/sdl/sdl_menu.h"

#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <fstream>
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

SdlMenuBar::SdlMenuBar(SDL_Window* window, SDL_Renderer* renderer) : font_(FindJapaneseFont())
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
    // ImGui stops the program on a font file it cannot read, so that is checked here first.
    if (!std::ifstream(font_.Path, std::ios::binary))
        throw Error("メニューのフォントファイル " + font_.Path + " を読めません");
    items_ = menu;
    glyphs_ = CaptionGlyphRanges(items_);
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    ImFontConfig config;
    config.FontNo = font_.Index;
    config.OversampleH = 1;
    config.PixelSnapH = true;
    if (!atlas.AddFontFromFileTTF(font_.Path.c_str(), FontPixels, &config, glyphs_.data()))
        throw Error("メニューのフォントファイル " + font_.Path + " を読めません");
    // The renderer backend builds the new atlas into a texture at the next frame.
    ImGui_ImplSDLRenderer_DestroyFontsTexture();
}

void SdlMenuBar::ProcessEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void SdlMenuBar::Render()
{
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (ImGui::BeginMainMenuBar()) {
        for (const MenuItem& item : items_) DrawItem(item);
        ImGui::EndMainMenuBar();
    }
    open_ = ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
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

#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace platform {

// 0x00RRGGBB; the fill value 0 is black.
using Pixel = std::uint32_t;

// Right and bottom are exclusive.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Empty() const { return Right <= Left || Bottom <= Top; }
};

struct DrawWatch;

// A plain CPU pixel buffer: the back surface, and the pixels of a picture.
class Surface {
public:
    Surface() = default;
    Surface(int width, int height) { Resize(width, height); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Takes the new size; the contents become black.
    void Resize(int width, int height);
    void Fill(Pixel colour);
    // Scales the source rectangle of source into the destination rectangle of this surface,
    // nearest neighbour, no colour key. Nothing happens when either rectangle is empty. Both
    // rectangles may reach past their surfaces: only pixels inside both are read and written.
    // source may be this surface.
    void StretchDraw(const Rect& dest, const Rect& src, const Surface& source);

    Pixel At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    Pixel* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Pixel* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    void Set(int x, int y, Pixel p) { pixels_[static_cast<std::size_t>(y) * width_ + x] = p; }
    const std::vector<Pixel>& Pixels() const { return pixels_; }

private:
    // What watches this surface object (platform/pictures/draw_watch.h); neither copied nor moved
    // with the pixels.
    struct WatchLink {
        const DrawWatch* Watch = nullptr;
        WatchLink() = default;
        WatchLink(const WatchLink&) {}
        WatchLink& operator=(const WatchLink&) { return *this; }
    };
    friend class Picture;
    friend void Watch(Surface& surface, const DrawWatch* watch);
    // False while a watch keeps the pixels as they are.
    bool Drawing() const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
    WatchLink watch_;
};

class PictureList;

// One item of a picture list: a sheet cut into numbered patterns, left to right, top to bottom.
class Picture {
public:
    std::string Name;
    int PatternWidth = 0;
    int PatternHeight = 0;
    std::optional<Pixel> Transparent;
    Surface Pixels;

    int PatternCount() const;
    // Copies the pattern unscaled with its top-left corner at (x, y), clipped to dest, skipping
    // transparent pixels. A pattern number outside 0 to PatternCount() - 1 draws nothing.
    void Draw(Surface& dest, int x, int y, int pattern) const;
    // The same cell flipped left to right, placed the same way.
    void DrawMirrored(Surface& dest, int x, int y, int pattern) const;

private:
    friend class PictureList;
    void Blit(Surface& dest, int x, int y, int pattern, bool mirrored) const;
    const PictureList* owner_ = nullptr;
};

// A list of pictures loaded from a picture-list file.
class PictureList : public Component {
public:
    using Component::Component;

    // Replaces the list with the pictures stored in the file. Raises PictureLoadError, naming the
    // file and what is wrong, when it cannot be read; the list is then left as it was.
    void LoadFromFile(const std::string& path);
    // The same for the file at the names below folder, which the platform joins into its path.
    void LoadFromFile(const std::string& folder, std::initializer_list<std::string_view> names);
    int Count() const { return static_cast<int>(items_.size()); }
    // Raises Error for an index outside the list.
    const Picture& Items(int index) const;

private:
    friend class Picture;
    std::vector<Picture> items_;
};

// The window's drawing area: a back surface that the game sizes to the client area, and the flip
// that shows it.
class Display : public Component {
public:
    explicit Display(std::string name);
    ~Display() override;

    // Placement of the drawing area in the client area.
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    void SetSurfaceWidth(int width);
    void SetSurfaceHeight(int height);
    Surface& BackSurface() { return surface_; }
    const Surface& BackSurface() const { return surface_; }
    // Scales src of the back surface over dest of it, as StretchDraw of the back surface onto
    // itself does. A backend whose renderer scales by whole factors exactly leaves such a stretch
    // of the whole surface to the flip: the pixels on screen are the same, and the back surface
    // keeps the unscaled picture until then.
    void StretchBackSurface(const Rect& dest, const Rect& src);

    virtual bool CanDraw() = 0;
    // Shows the back surface, one surface pixel per screen pixel, after waiting for the vertical
    // blank. What the back surface holds afterwards is left to the backend (an older frame, as in
    // a flipping chain); the game fills it before it draws.
    virtual void Flip() = 0;

protected:
    // Whether the flip can show a part of the back surface scaled over all of it, nearest
    // neighbour, when the factors are whole numbers (sampling at pixel centres is then exact).
    virtual bool FlipScales() const { return false; }
    // The part of the back surface the flip shows over the whole of it: the source of a stretch
    // left to it, otherwise all of the surface. The stretch counts as done once this is read.
    Rect TakeShownPart();
    // Hands the back surface's pixels to a backend that keeps the shown frame, and takes the
    // buffer it kept before in return: a swap where a copy would move a whole frame. The back
    // surface keeps its size and its watch.
    void SwapBackSurface(Surface& kept);

private:
    friend DrawWatch& WatchOf(Display& display);

    Surface surface_;
    std::optional<Rect> scaledPart_;
    std::unique_ptr<DrawWatch> watch_;
};

}  // namespace platform

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/display.h"
#include "platform/error.h"
#include "platform/native_file.h"
#include "platform/pictures/draw_watch.h"
#include "platform/pictures/picture_file.h"

namespace platform {

int Picture::PatternCount() const
{
    if (PatternWidth <= 0 || PatternHeight <= 0) return 0;
    return (Pixels.Width() / PatternWidth) * (Pixels.Height() / PatternHeight);
}

void Picture::Draw(Surface& dest, int x, int y, int pattern) const { Blit(dest, x, y, pattern, false); }

void Picture::DrawMirrored(Surface& dest, int x, int y, int pattern) const { Blit(dest, x, y, pattern, true); }

namespace {

// Most rows are a whole row of a 16-pixel tile: a copy of a size known here compiles to a few
// vector moves instead of a call. A picture never draws onto its own pixels.
void CopyRow(Pixel* out, const Pixel* from, int count)
{
    constexpr int TileRow = 16;
    if (count == TileRow)
        std::memcpy(out, from, TileRow * sizeof(Pixel));
    else
        std::memcpy(out, from, static_cast<std::size_t>(count) * sizeof(Pixel));
}

}  // namespace

void Picture::Blit(Surface& dest, int x, int y, int pattern, bool mirrored) const
{
    if (const DrawWatch* watch = dest.watch_.Watch; watch && watch->OnDraw && owner_ && (!watch->Only || watch->Only == owner_))
        watch->OnDraw(*owner_, pattern, x, y, mirrored);
    if (!dest.Drawing() || pattern < 0 || pattern >= PatternCount()) return;
    const int columns = Pixels.Width() / PatternWidth;
    const int cellLeft = pattern % columns * PatternWidth;
    const int cellTop = pattern / columns * PatternHeight;
    // The part of the cell that lands on dest, in cell coordinates; 64-bit so that positions near
    // the ends of int cannot overflow.
    const auto clip = [](int position, int destSize, int cellSize) {
        const std::int64_t first = std::clamp<std::int64_t>(-std::int64_t{position}, 0, cellSize);
        const std::int64_t last = std::clamp<std::int64_t>(std::int64_t{destSize} - position, 0, cellSize);
        return std::pair{static_cast<int>(first), static_cast<int>(last)};
    };
    const auto [left, right] = clip(x, dest.Width(), PatternWidth);
    const auto [top, bottom] = clip(y, dest.Height(), PatternHeight);
    if (left >= right || top >= bottom) return;  // nothing of the cell lands on dest
    // Row pointers kept here and stepped: read back through dest at every row, they had to wait
    // for the row's stores.
    const std::ptrdiff_t cellStride = Pixels.Width(), destStride = dest.Width();
    const Pixel* cell = Pixels.Row(cellTop + top) + cellLeft;  // the cell's first row drawn
    Pixel* out = dest.Row(y + top) + (x + left);               // the first pixel drawn on it
    const int rows = bottom - top;
    if (!mirrored && !Transparent) {
        for (int row = 0; row < rows; ++row, cell += cellStride, out += destStride) CopyRow(out, cell + left, right - left);
        return;
    }
    const bool keyed = Transparent.has_value();
    const Pixel key = Transparent.value_or(0);
    for (int row = 0; row < rows; ++row, cell += cellStride, out += destStride) {
        for (int column = left; column < right; ++column) {
            const Pixel p = cell[mirrored ? PatternWidth - 1 - column : column];
            if (!keyed || p != key) out[column - left] = p;
        }
    }
}

namespace {

// The folder the file is looked for in, in full: the message that names it is read by someone
// who did not start the program from there.
std::string FolderOf(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path file = native::PathFromUtf8(path);
    const std::filesystem::path full = std::filesystem::absolute(file, error);
    return native::Utf8Path((error ? file : full).parent_path());
}

std::vector<Picture> ReadPictures(const std::string& path)
{
    std::vector<Picture> pictures = ReadPictureFile(path);
    // The game draws picture 0 of every list: a list without one is refused here, where the
    // message can name its file.
    if (pictures.empty()) throw PictureFileError(path, "画像が一つもありません");
    return pictures;
}

}  // namespace

void PictureList::LoadFromFile(const std::string& path)
{
    std::vector<Picture> pictures;
    try {
        pictures = ReadPictures(path);
    } catch (const Error& error) {
        throw PictureLoadError(error.what(), FolderOf(path));
    }
    for (Picture& picture : pictures) picture.owner_ = this;
    items_ = std::move(pictures);
}

void PictureList::LoadFromFile(const std::string& folder, std::initializer_list<std::string_view> names)
{
    LoadFromFile(native::PathBelow(folder, names));
}

const Picture& PictureList::Items(int index) const
{
    if (index < 0 || index >= Count()) throw Error("リストのインデックスが範囲外です (" + std::to_string(index) + ")");
    return items_[static_cast<std::size_t>(index)];
}

}  // namespace platform

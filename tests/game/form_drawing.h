#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <vector>

#include "game/Unit1.h"
#include "platform/backends/headless/headless.h"
#include "platform/pictures/draw_watch.h"
#include "platform/pictures/picture_file.h"
#include "support/picture_fixtures.h"
#include "toolbox/picture_file/picture_file_write.h"

// One pattern draw as the picture list reports it.
struct DrawCall {
    int Pattern;
    int X;
    int Y;
    bool Mirrored;
    bool operator==(const DrawCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const DrawCall& draw)
{
    return out << "pattern " << draw.Pattern << " at (" << draw.X << ", " << draw.Y << ")"
               << (draw.Mirrored ? " mirrored" : " as stored");
}

// Every pixel of the test sheet tells its pattern and the column inside the cell, so a look at
// the back surface shows which pattern landed where and which way round.
constexpr platform::Pixel SheetPixel(int pattern, int column)
{
    return static_cast<platform::Pixel>(pattern) << 8 | static_cast<platform::Pixel>(column);
}

// A form on the headless backend whose character list holds one 10 x 5 sheet of 32 x 32 cells
// (patterns 0 to 49), with every draw of that list recorded.
class FormDrawing : public testing::Test {
protected:
    FormDrawing() : form(platform)
    {
        LoadSheet(form.DXImageListChara1);
        platform::WatchOf(*form.DXDraw1).OnDraw = [this](const platform::PictureList& list, int pattern, int x, int y,
                                                         bool mirrored) {
            if (&list == &form.DXImageListChara1) draws.push_back({pattern, x, y, mirrored});
        };
    }

    static void LoadSheet(platform::PictureList& list)
    {
        platform::Surface pixels(320, 160);
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 320; ++x) pixels.Set(x, y, SheetPixel(y / 32 * 10 + x / 32, x % 32));
        const picture_test::TempFolder folder;
        const std::filesystem::path file = folder / "sheet.dxg";
        picture_test::WriteFile(file, toolbox::EncodePictureFile({picture_test::MakePicture("sheet", 32, 32, pixels)}));
        list.LoadFromFile(file.string());
    }

    platform::headless::HeadlessPlatform platform;
    TForm1 form;
    std::vector<DrawCall> draws;
};

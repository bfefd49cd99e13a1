/*
 * Turns the state of live play into the overlay's text. PlayOverlay puts the row of inputs first,
 * then the status line with the time from ClockText, then the note; a part that does not apply
 * leaves no empty line.
 */
#include "program/play_overlay.h"

#include <cstdio>

#include "input/JoyUnit.h"

namespace program {

namespace {

constexpr long FramesPerSecond = 60;

std::string InputsText(const TJoyKeyD& pad)
{
    // One index reads both arrays, so their orders must agree.
    const bool lit[] = {pad.AxisX < 0, pad.AxisY < 0, pad.AxisX > 0, pad.AxisY > 0, pad.Btn0 != 0, pad.Btn1 != 0};
    const char symbols[] = "<^>vZX";
    std::string text;
    for (std::size_t i = 0; i < std::size(lit); ++i) {
        if (i > 0) text += ' ';
        text += lit[i] ? symbols[i] : '.';
    }
    return text;
}

}  // namespace

std::string ClockText(long frames)
{
    const long seconds = frames / FramesPerSecond;
    // Rounded down: 3690 frames are 61 seconds and 30 frames, and 30 * 100 / 60 is 50, which gives
    // 01:01.50.
    const long hundredths = frames % FramesPerSecond * 100 / FramesPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld.%02ld", seconds / 60, seconds % 60, hundredths);
    return text;
}

std::string PlayOverlay(const PlayView& view)
{
    std::string text;
    if (view.Inputs) {
        if (view.Pad != nullptr) text += InputsText(*view.Pad) + "\n";
        text += "frame " + std::to_string(view.Frame) + "  " + ClockText(view.Frame) + "  rewinds "
                + std::to_string(view.Rewinds) + "  slot " + std::to_string(view.Slot);
    }
    if (!view.Note.empty()) text += (text.empty() ? "" : "\n") + view.Note;
    return text;
}

}  // namespace program

/*
 * Handlers set on the real layer walk the list of parts and stop at the first that takes the
 * event, while a part's overlay change makes Show rebuild the whole line.
 */
#include "program/layer_parts.h"

#include <string>

namespace program {

namespace {

// Between two parts' lines.
constexpr const char* Gap = "  ";

}  // namespace

LayerParts::LayerParts(platform::ProgramLayer& window) : window_(window)
{
    window_.OnKeyDown = [this](platform::ProgramKey key, bool repeat) {
        for (const Part& part : parts_)
            if (part.Press(key, repeat)) return true;
        return false;
    };
    window_.OnGameChosen = [this](const platform::GameChoice& choice) {
        for (const Part& part : parts_)
            if (part.Choose(choice)) return;
    };
}

LayerParts::~LayerParts()
{
    window_.OnKeyDown = nullptr;
    window_.OnGameChosen = nullptr;
    window_.SetOverlay("");
}

// A std::list never moves its elements, so references handed out earlier survive later calls.
platform::ProgramLayer& LayerParts::Take() { return parts_.emplace_back(*this); }

void LayerParts::Show()
{
    std::string line;
    // Empty parts add no gap either.
    for (const Part& part : parts_)
        if (!part.Overlay().empty()) line += (line.empty() ? "" : Gap) + part.Overlay();
    window_.SetOverlay(line);
}

}  // namespace program

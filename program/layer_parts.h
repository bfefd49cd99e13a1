#pragma once

#include <list>
#include <string>
#include <utility>

#include "platform/program_layer.h"

namespace program {

// The window's program layer shared by what the program puts over the game (the replay's
// controls, the pause and speed, ...): each takes a part, a layer of its own. A key goes to the
// parts in the order they were taken until one takes it, what the window's own controls chose
// to the first part that listens for it; the overlay line is the parts' lines that are not empty, in that
// order.
class LayerParts {
public:
    explicit LayerParts(platform::ProgramLayer& window);
    ~LayerParts();
    LayerParts(const LayerParts&) = delete;
    LayerParts& operator=(const LayerParts&) = delete;

    // A new part, after those taken before; it lives as long as this.
    platform::ProgramLayer& Take();

private:
    class Part : public platform::ProgramLayer {
    public:
        explicit Part(LayerParts& owner) : owner_(owner) {}
        bool Focused() const override { return owner_.window_.Focused(); }
        void SetWholeScaling(bool whole) override { owner_.window_.SetWholeScaling(whole); }
        bool ShowKeysDialog(platform::KeysDialog* dialog) override { return owner_.window_.ShowKeysDialog(dialog); }
        void ShowBindings(const platform::KeysDialog& keys) override { owner_.window_.ShowBindings(keys); }
        void AddMenuItem(const std::string& menu, platform::MenuItem item) override
        {
            owner_.window_.AddMenuItem(menu, std::move(item));
        }
        void ShowGameChoice(const platform::GameChoice& choice) override { owner_.window_.ShowGameChoice(choice); }
        bool Press(platform::ProgramKey key, bool repeat) const { return KeyDown(key, repeat); }
        // False when this part does not listen for the window's choice.
        bool Choose(const platform::GameChoice& choice) const
        {
            if (!OnGameChosen) return false;
            GameChosen(choice);
            return true;
        }

    private:
        void OverlayChanged() override { owner_.Show(); }
        LayerParts& owner_;
    };

    void Show();

    platform::ProgramLayer& window_;
    std::list<Part> parts_;
};

}  // namespace program

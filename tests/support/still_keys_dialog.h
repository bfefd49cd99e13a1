#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/keys_dialog.h"

// A keys dialog that shows what it was given and takes no change: for a window's or a page's
// view of a dialog, where only what is shown matters.
class StillKeysDialog : public platform::KeysDialog {
public:
    explicit StillKeysDialog(std::vector<platform::KeysDialogAction> actions, platform::KeysRefusal refusal = {},
                             int speed = 100)
        : actions_(std::move(actions)), refusal_(refusal), speed_(speed)
    {
    }

    std::vector<platform::KeysDialogAction> Actions() const override { return actions_; }
    int Speed() const override { return speed_; }
    int Volume() const override { return 70; }
    std::string Problem() const override { return {}; }
    platform::KeysRefusal Refusal() const override { return refusal_; }
    void AddKey(std::size_t, int) override {}
    void RemoveKey(std::size_t, std::size_t) override {}
    void AddButton(std::size_t, int) override {}
    void RemoveButton(std::size_t, std::size_t) override {}
    void StepSpeed(int) override {}
    void StepVolume(int) override {}
    void Defaults() override {}
    void Close(bool) override {}

private:
    std::vector<platform::KeysDialogAction> actions_;
    platform::KeysRefusal refusal_;
    int speed_;
};

#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/contract/backend.h"

// One backend's window and application, fresh for each test.
class Contract : public testing::Test {
protected:
    using Size = std::pair<int, int>;

    // Records each resize event with the client size it found.
    void RecordResizes()
    {
        window.OnResize = [this] { resizes.emplace_back(window.ClientWidth(), window.ClientHeight()); };
    }

    std::unique_ptr<Backend> backend = MakeBackend();
    platform::Application& app = backend->App();
    platform::Window& window = backend->Window();
    platform::ProgramLayer& layer = backend->Layer();
    std::vector<Size> resizes;
    int idleCalls = 0;
};

#include "platform/contract/backend.h"
#include "platform/backends/headless/headless.h"

namespace {

// The headless platform has one thread and no window system: what the user does is an event
// posted to its loop, there before the loop would wait.
class HeadlessBackend : public Backend {
public:
    platform::Application& App() override { return app_; }
    platform::Window& Window() override { return app_.Main(); }
    platform::ProgramLayer& Layer() override { return app_.Main(); }
    void HandlePendingEvents() override { app_.HandlePendingEvents(); }
    void DragClientSize(int width, int height) override
    {
        app_.PostEvent([this, width, height] { app_.Main().DragClientSize(width, height); });
    }
    void PostEventFromAnotherThread(std::function<void()> before) override
    {
        before();
        app_.PostEvent([] {});
    }
    std::vector<std::string> CloseRequests() const override { return {"CloseBox"}; }
    void RequestClose(const std::string&) override
    {
        app_.PostEvent([this] { app_.Main().Close(); });
    }
    bool ClickMenuItem(const std::string& caption) override { return app_.ClickMenuItem(caption); }
    std::vector<std::string> ShownErrors() const override { return app_.Errors; }
    platform::Display& Display() override { return display_; }
    // Its window keeps the line for tests; there is no screen to draw it on.
    bool DrawsOverlay() const override { return false; }
    // Nor a client area: the frame the last flip presented.
    bool ShowsAClientArea() const override { return false; }
    std::vector<platform::Pixel> ShownPixels(int, int) override { return display_.LastFrame.Pixels(); }

private:
    platform::headless::HeadlessApplication app_;
    platform::headless::HeadlessDisplay display_{"DXDraw1"};
};

}  // namespace

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<HeadlessBackend>(); }

#include "platform/contract/contract_fixture.h"

namespace {

using WindowContract = Contract;

// Each set size is taken at once; every real change of the client area raises OnResize once,
// with the new size already readable, and a size it already has raises nothing, whether the game
// sets it again or the window system reports it late.
TEST_F(WindowContract, SettingTheClientSizeRaisesOnResizeOncePerRealChange)
{
    window.SetClientWidth(256);
    window.SetClientHeight(224);
    backend->HandlePendingEvents();
    RecordResizes();

    window.SetClientWidth(512);
    EXPECT_EQ(window.ClientWidth(), 512);
    window.SetClientHeight(448);
    EXPECT_EQ(window.ClientHeight(), 448);
    EXPECT_EQ(resizes, (std::vector<Size>{{512, 224}, {512, 448}}));

    backend->HandlePendingEvents();
    window.SetClientWidth(512);
    window.SetClientHeight(448);
    backend->HandlePendingEvents();
    EXPECT_EQ(resizes.size(), 2u) << "no change, no event";

    for (const Size& size : {Size{300, 224}, Size{256, 224}}) {
        window.SetClientWidth(size.first);
        window.SetClientHeight(size.second);
        backend->HandlePendingEvents();
        EXPECT_EQ(Size(window.ClientWidth(), window.ClientHeight()), size);
        EXPECT_EQ(resizes.back(), size);
    }
    // 300 x 448, 300 x 224, then 256 x 224: the height was already right the second time.
    EXPECT_EQ(resizes.size(), 5u);
}

// A border the user drags raises OnResize once per new client size, and not for the size it
// already has.
TEST_F(WindowContract, ADraggedBorderRaisesOnResizeOncePerNewClientSize)
{
    window.SetClientWidth(256);
    window.SetClientHeight(224);
    backend->HandlePendingEvents();
    RecordResizes();
    for (const Size& size : {Size{300, 224}, Size{300, 81}, Size{532, 458}}) {
        const std::size_t before = resizes.size();
        backend->DragClientSize(size.first, size.second);
        backend->HandlePendingEvents();
        EXPECT_EQ(resizes.size(), before + 1) << size.first << "x" << size.second;
        EXPECT_EQ(Size(window.ClientWidth(), window.ClientHeight()), size);
    }
    backend->DragClientSize(532, 458);
    backend->HandlePendingEvents();
    EXPECT_EQ(resizes.size(), 3u) << "the same size again";
}

// A resize handler that fails in the loop reaches the default error handler; the size is taken
// and the loop goes on.
TEST_F(WindowContract, AFailingResizeHandlerGoesToTheErrorHandler)
{
    window.OnResize = [] { throw std::runtime_error("サイズ変更の失敗"); };
    app.OnIdle = [&](bool& done) {
        done = false;
        if (++idleCalls == 1)
            backend->DragClientSize(300, 224);
        else
            window.Close();
    };
    app.Run();
    EXPECT_EQ(idleCalls, 2);
    EXPECT_EQ(backend->ShownErrors(), std::vector<std::string>{"サイズ変更の失敗"});
    EXPECT_EQ(window.ClientWidth(), 300);
    EXPECT_EQ(window.ClientHeight(), 224);
}

// The contract's menus name their items by their captions.
std::vector<platform::MenuItem> OneItem(const std::string& caption, std::function<void()> onClick)
{
    return {{"Show1", "Show1", {}, {{caption, caption, std::move(onClick), {}}}}};
}

TEST_F(WindowContract, AMenuClickRunsItsHandlerInTheLoop)
{
    window.SetMenu(OneItem("Exit1", [&] { window.Close(); }));
    bool clicked = false;
    app.OnIdle = [&](bool& done) {
        done = false;
        if (++idleCalls == 1) clicked = backend->ClickMenuItem("Exit1");
        if (idleCalls == 3) window.Close();
    };
    app.Run();
    if (!clicked) GTEST_SKIP() << "this backend's menu is clicked end to end";
    EXPECT_EQ(idleCalls, 1) << "the click closed the window before the next idle call";
}

TEST_F(WindowContract, AFailingMenuHandlerGoesToTheErrorHandler)
{
    window.SetMenu(OneItem("Bad", [] { throw std::runtime_error("画像がありません"); }));
    bool clicked = false;
    app.OnIdle = [&](bool& done) {
        done = false;
        if (++idleCalls == 1) clicked = backend->ClickMenuItem("Bad");
        if (idleCalls == 2) window.Close();
    };
    app.Run();
    if (!clicked) GTEST_SKIP() << "this backend's menu is clicked end to end";
    EXPECT_EQ(idleCalls, 2);
    EXPECT_EQ(backend->ShownErrors(), std::vector<std::string>{"画像がありません"});
}

}  // namespace

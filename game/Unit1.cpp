/*
 * Builds the window and its components, fills the object pools, and runs the game one frame at a
 * time from the application's idle event. The constructor wires the event handlers and ends in
 * FormCreate; the destructor undoes this through FormDestroy. Each idle call measures the time
 * since the last presented frame and either waits or reads the input, advances the game, draws it
 * at scene size and stretches it to the client area. Ready and Playing choose which game steps
 * run.
 */
#include "game/Unit1.h"

#include <string>

#include "game/FramePacing.h"

TForm1::TForm1(platform::Platform& platform)
    : DDIDEX1("DDIDEX1", platform.DInput(), platform.App().MainWindow().Handle(), platform.Sys()), platform_(platform)
{
    // The form resource: its components, window settings, menu and events.
    DXDraw1 = platform.CreateDisplay("DXDraw1");
    components_.Add(*DXDraw1);
    components_.Add(DXImageListChara1);
    components_.Add(DDIDEX1);
    components_.Add(DXImageListBack);
    // Set before Loaded, so the option is already in force when the devices open.
    DDIDEX1.SetDebugOption({dioHaltOnError});

    platform::Window& window = platform.App().MainWindow();
    window.SetCaption("Form1");
    window.SetPosition(192, 114);
    window.SetSizeable(false);
    window.SetMenu({
        {"File1", "ファイル", {}, {{"Exit1", "終了", [this] { Exit1Click(); }, {}}}},
        {"Show1", "画面", {}, {{"N1", "標準", [this] { N1Click(); }, {}}, {"N2", "２倍", [this] { N2Click(); }, {}}}},
    });
    window.OnResize = [this] { FormResize(); };
    platform.App().OnIdle = [this](bool& done) { ApplicationEvents1Idle(done); };
    // The resource is read: the joystick component opens its devices.
    DDIDEX1.Loaded();

    FormCreate();
}

TForm1::~TForm1()
{
    FormDestroy();
    // The platform outlives the form and this handler captures the form, so it must not stay
    // installed.
    platform_.App().OnIdle = nullptr;
    platform_.App().MainWindow().OnResize = nullptr;
}

const platform::Picture* TForm1::CharaPicture(std::uint8_t charaNo) const
{
    // Number 1 looks up "DXImageListChara1". The cast also gives nullptr for a component of that
    // name that is not a picture list.
    auto* list = dynamic_cast<platform::PictureList*>(FindComponent("DXImageListChara" + std::to_string(charaNo)));
    return list != nullptr ? &list->Items(0) : nullptr;
}

void TForm1::FormCreate()
{
    platform::Window& window = platform_.App().MainWindow();
    window.SetCursor(-1);
    window.SetClientWidth(platform::SceneWidth);
    window.SetClientHeight(platform::SceneHeight);
    // The display covers the client area, whose cursor is already hidden.
    DXDraw1->Width = platform::SceneWidth;
    DXDraw1->Left = 0;
    DXDraw1->SetSurfaceWidth(platform::SceneWidth);
    DXDraw1->Height = platform::SceneHeight;
    DXDraw1->Top = 0;
    DXDraw1->SetSurfaceHeight(platform::SceneHeight);

    // Value-initialised: a new game object is all zeros until its set-up.
    Charas[0] = std::make_unique<TChara>();
    for (auto& block : Blocks) block = std::make_unique<TBlock>();
    // Every slot stays filled until FormDestroy, so the game steps dereference slots without a
    // null check. A zeroed shot has Kind 0, which is gkNormal and not gkFreeSlot: Fire passes over
    // it until its Kind is set to the free mark.
    for (auto& gun : Guns) gun = std::make_unique<TGun>();
    KeyD = std::make_unique<TJoyKeyD>();
    KeyD->KeyOn = 1;
    KeyD->JoyNo = 1;

    Playing = false;
    // With Ready set and Playing clear, the first frame goes through ReadyPlay before any
    // GamePlay.
    Ready = true;
    BaseDir = platform_.Sys().CurrentFolder();
    platform_.Sys().timeBeginPeriod(1);
}

void TForm1::FormDestroy()
{
    Charas[0].reset();
    for (auto& block : Blocks) block.reset();
    for (auto& gun : Guns) gun.reset();
    KeyD.reset();
    // Pairs with timeBeginPeriod(1) in FormCreate; both calls must name the same period.
    platform_.Sys().timeEndPeriod(1);
}

void TForm1::FormResize()
{
    const platform::Window& window = platform_.App().MainWindow();
    DXDraw1->Width = window.ClientWidth();
    // The surface follows the client area, so the stretched scene fills it: 256 x 224 normally,
    // 512 x 448 after N2Click.
    DXDraw1->SetSurfaceWidth(window.ClientWidth());
    DXDraw1->Height = window.ClientHeight();
    DXDraw1->SetSurfaceHeight(window.ClientHeight());
}

void TForm1::Exit1Click() { platform_.App().MainWindow().Close(); }

void TForm1::N1Click()
{
    platform_.App().MainWindow().SetClientWidth(platform::SceneWidth);
    platform_.App().MainWindow().SetClientHeight(platform::SceneHeight);
}

void TForm1::N2Click()
{
    platform_.App().MainWindow().SetClientWidth(2 * platform::SceneWidth);
    platform_.App().MainWindow().SetClientHeight(2 * platform::SceneHeight);
}

void TForm1::ApplicationEvents1Idle(bool& done)
{
    platform::System& system = platform_.Sys();
    std::int64_t frequency = 0;
    std::int64_t count = 0;
    system.QueryPerformanceFrequency(frequency);
    system.QueryPerformanceCounter(count);
    NowTime = static_cast<long double>(count) / static_cast<long double>(frequency);
    const long double elapsed = NowTime - LastTime;

    // At 0.010 s elapsed the handler sleeps, at 0.016 s it only yields, and at 0.017 s it runs a
    // frame.
    switch (DecidePace(elapsed)) {
    case TPace::Yield:
        system.Sleep(0);
        done = false;
        return;
    case TPace::Sleep:
        system.Sleep(1);
        done = false;
        return;
    case TPace::RunFrame:
        break;
    }

    // Input is read only on passes that run a frame, and before both game steps, so they share one
    // key state.
    KeyD->Update(DDIDEX1, system);
    if (Ready) ReadyPlay();
    if (Playing) GamePlay();
    // Without a drawable display the frame ends here: nothing is presented and the next idle
    // call runs a frame again at once.
    if (!DXDraw1->CanDraw()) return;

    platform::Surface& surface = DXDraw1->BackSurface();
    surface.Fill(0);
    if (Playing) DrawPlay();
    const platform::Window& window = platform_.App().MainWindow();
    DXDraw1->StretchBackSurface({0, 0, window.ClientWidth(), window.ClientHeight()},
                                {0, 0, platform::SceneWidth, platform::SceneHeight});
    DXDraw1->Flip();
    // Takes the time read at the start of the pass, so the frame's own work counts towards the
    // next period. A late frame is not caught up.
    LastTime = NowTime;
    system.Sleep(1);
    done = false;
}

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "chara/CharaUnit.h"
#include "game/BlockUnit.h"
#include "game/Numbers.h"
#include "input/Ddidex.h"
#include "input/JoyUnit.h"
#include "platform/component.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "shots/GunUnit.h"

// The game's one window: its components, its object pools and the frame loop that runs from the
// application's idle event.
class TForm1 {
public:
    // Builds the form and its components as the form resource lays them out, then raises
    // FormCreate. The platform outlives the form.
    explicit TForm1(platform::Platform& platform);
    // Raises FormDestroy.
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Components, in the order of the form resource.
    std::unique_ptr<platform::Display> DXDraw1;
    platform::PictureList DXImageListChara1{"DXImageListChara1"};
    TDDIDEX DDIDEX1;
    platform::PictureList DXImageListBack{"DXImageListBack"};

    long double NowTime = 0;
    long double LastTime = 0;
    bool Playing = false;
    bool Ready = false;
    std::array<std::unique_ptr<TChara>, CharaPoolSize> Charas;
    TBlocks Blocks;
    std::array<std::unique_ptr<TGun>, GunPoolSize> Guns;
    std::string BaseDir;
    std::unique_ptr<TJoyKeyD> KeyD;

    platform::Component* FindComponent(std::string_view name) const { return components_.FindComponent(name); }

    void FormCreate();
    void FormDestroy();
    void FormResize();
    void Exit1Click();
    void N1Click();
    void N2Click();
    void ApplicationEvents1Idle(bool& done);

    void ReadyPlay();
    void GamePlay();
    void DrawPlay();
    void DrawBack();
    void CharaMove(std::uint8_t index);
    void DrawChara(const TChara& chara);
    void GunMove(std::uint8_t index);
    void DrawGun(const TGun& gun);

private:
    // Item 0 of the picture list named after a character's number: its patterns and its shots';
    // nullptr when the form has no such list.
    const platform::Picture* CharaPicture(std::uint8_t charaNo) const;

    platform::Platform& platform_;
    platform::ComponentRegistry components_;
};

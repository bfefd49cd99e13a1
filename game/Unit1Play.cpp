/*
 * Sets up a round, then advances and draws it frame by frame. ReadyPlay clears the shared
 * character, block and shot slots, loads the pictures and fills in one character and the stage's
 * blocks. GamePlay and DrawPlay then work on those slots, skipping free shots and characters that
 * are not alive.
 */
#include "game/StageUnit.h"
#include "game/Unit1.h"

void TForm1::ReadyPlay()
{
    Charas[0]->SetAlive(false);
    for (auto& block : Blocks) block->SetActive(false);
    for (auto& gun : Guns) gun->SetKind(gkFreeSlot);

    DXImageListChara1.LoadFromFile(BaseDir, {"image", "tavrin", "normal.dxg"});
    DXImageListBack.LoadFromFile(BaseDir, {"image", "etc", "block.dxg"});

    Charas[0]->SetUp(1, 0, 50.0f, 150.0f, true);
    for (std::size_t i = 0; i < StageBlocks.size(); ++i) {
        const TBlockLayout& layout = StageBlocks[i];
        // Blocks needs at least as many slots as StageBlocks has entries; slots beyond them stay
        // inactive.
        Blocks[i]->SetUp(layout.Left, layout.Top, layout.Right, layout.Bottom, layout.Kind);
    }
    Playing = true;
    Ready = false;
}

void TForm1::GamePlay()
{
    // Shots go first, so an owner has had its ShotDone call before its own move in the same frame.
    for (std::size_t i = 0; i < Guns.size(); ++i) {
        TGun& gun = *Guns[i];
        if (gun.Kind == gkFreeSlot) continue;
        GunMove(static_cast<std::uint8_t>(i));
        gun.Step();
        // Only leaving the screen sideways ends a shot; the scene's width, not its last column, is
        // the right-hand limit.
        if (gun.CenterX + gun.HalfSize < 0 || gun.CenterX - gun.HalfSize > platform::SceneWidth) {
            gun.SetKind(gkFreeSlot);
            // A freed slot keeps its owner.
            Charas[gun.Owner - 1]->ShotDone();
        }
    }
    for (std::size_t i = 0; i < Charas.size(); ++i)
        if (Charas[i]->Alive) CharaMove(static_cast<std::uint8_t>(i));
}

void TForm1::DrawPlay()
{
    DrawBack();
    for (const auto& gun : Guns)
        if (gun->Kind != gkFreeSlot) DrawGun(*gun);
    for (const auto& chara : Charas)
        if (chara->Alive) DrawChara(*chara);
}

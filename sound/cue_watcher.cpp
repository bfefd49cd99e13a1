// Naming the cues of a frame from the hero's and the shots' state; when each is heard is in
// docs/sound.md ("Cues").
#include "sound/cue_watcher.h"

#include <algorithm>

#include "game/Unit1.h"
#include "sound/SoundTable.h"

namespace sound {

namespace {

int ChargeLevel(std::int32_t charge)
{
    if (charge > TChara::FullCharge) return 2;
    if (charge > TChara::MediumCharge) return 1;
    return 0;
}

// The kind of the shot fired in this frame: a medium or charged one is fired by letting go of a
// charge above its level, a normal one by a press.
Cue ShotFired(const TChara& before)
{
    switch (ChargeLevel(before.Charge)) {
    case 2: return Cue::ShotCharged;
    case 1: return Cue::ShotMedium;
    default: return Cue::ShotNormal;
    }
}

}  // namespace

CueWatcher::Seen CueWatcher::Look(const TForm1& form)
{
    Seen seen;
    const TChara* hero = form.Charas[0].get();
    seen.Alive = hero != nullptr && hero->Alive;
    if (seen.Alive) seen.Hero = *hero;
    seen.Shots = static_cast<std::size_t>(std::count_if(
        form.Guns.begin(), form.Guns.end(), [](const auto& gun) { return gun != nullptr && gun->Kind != gkFreeSlot; }));
    return seen;
}

FrameSound CueWatcher::Watch(const TForm1& form)
{
    const Seen now = Look(form);
    const Seen before = last_;
    last_ = now;
    FrameSound sound;
    if (!now.Alive || !before.Alive) {
        chargeLevel_ = 0;
        return sound;
    }
    const TChara& was = before.Hero;
    const TChara& is = now.Hero;
    const auto cue = [&](bool happened, Cue which) {
        if (happened) sound.Cues.push_back(which);
    };
    // Taking hold of a ladder from the ground starts the climb upward, no jump.
    cue(was.OnGround && !is.OnGround && !is.OnLadder && is.VY < 0, Cue::Jump);
    // Climbing down onto the floor or out at the ladder's top is no landing.
    cue(!was.OnGround && !was.OnLadder && is.OnGround, Cue::Land);
    // A new slide sets its timer afresh; the timer otherwise only runs down.
    cue(is.SlideTime > was.SlideTime, Cue::Slide);
    cue(!was.OnLadder && is.OnLadder, Cue::LadderGrab);
    cue(was.OnLadder && is.OnLadder && is.ClimbCount == was.ClimbCount + 1 && is.ClimbCount % LadderStepEvery == 0,
        Cue::LadderStep);
    // The shooting pose starts at its top in the frame a shot is taken and counts down in every
    // frame, this one too.
    const bool fired = is.ShootTime == TChara::ShootSteps - 1;
    if (fired) sound.Cues.push_back(ShotFired(was));
    const int level = ChargeLevel(is.Charge);
    if (is.Charge == 0) chargeLevel_ = 0;
    cue(level == 1 && chargeLevel_ < 1, Cue::ChargeMedium);
    cue(level == 2 && chargeLevel_ < 2, Cue::ChargeFull);
    chargeLevel_ = std::max(chargeLevel_, level);
    // Every shot the hero takes gets a slot (the pool holds more than he may have in the air), so
    // the shots that are no longer there left the screen.
    const std::size_t gone = before.Shots + (fired ? 1 : 0) - std::min(now.Shots, before.Shots + (fired ? 1 : 0));
    for (std::size_t i = 0; i < gone; ++i) sound.Cues.push_back(Cue::ShotGone);
    std::sort(sound.Cues.begin(), sound.Cues.end());
    sound.Hum = is.Charge >= Hum.HumFrom ? is.Charge : 0;
    return sound;
}

void CueWatcher::Skip(const TForm1& form)
{
    last_ = Look(form);
    chargeLevel_ = last_.Alive ? ChargeLevel(last_.Hero.Charge) : 0;
}

}  // namespace sound

// Ability clips: the thrown ant, the two halves of the population boom's effect, the bird's
// shadow and its bomb, and the reinforcement carrier. None of them ever takes the pointer: they
// fly over bases that must still take presses.
#include <algorithm>
#include <cmath>
#include <memory>

#include "art/builtins.h"
#include "art/library.h"
#include "art/reactive_clips.h"
#include "rules/bomb_fuse.h"

namespace kelvorn::art {

namespace {

void passPointer(Clip& c) {
    c.mouseEnabled = false;
    c.mouseChildren = false;
}

// Stops the clip and takes it off its parent (which may hold the only reference to it).
void stopAndRemove(Clip& c) {
    ClipPtr keep = c.weak_from_this().lock();
    c.stop();
    c.removeFromParent();
}

// The thrown ant: an ant tumbling through the air, legs flung out, the wind streaming past it.
// The catapult mirrors it and scales it up to three times at the top of the arc, which says how
// high it flies; the tumbling body `body` takes back part of that growth on every frame, so that
// at the top the ant is drawn some two fifths larger than on the ground, and no larger than the
// other warriors by more than that. Its shadow runs along the ground beneath the arc.
constexpr int JumpFrames = 4;
constexpr int TumbleFrames = 16;  // one turn of the body
// The body's share of the clip's scale s: it shows at s^ApparentGrowth.
constexpr double ApparentGrowth = 0.3;

void keepBodySize(Clip& jump) {
    Clip* body = jump.getChildByName("body");
    if (body == nullptr) return;
    const double s = std::max(std::abs(jump.scaleY), 1e-3);
    const double k = std::pow(s, ApparentGrowth - 1);
    body->scaleX = k;
    body->scaleY = k;
}

void buildKelvornJump(Clip& clip) {
    clip.setTotalFrames(JumpFrames);
    passPointer(clip);
    setBounds(clip, -22, -12, 26, 24);
    auto body = part(clip, "body", "KelvornJump1.body", 0, 0, TumbleFrames);
    setBounds(*body, -16, -16, 32, 32);
    passPointer(*body);
    for (int f = 1; f <= JumpFrames; ++f) clip.setFrameScript(f, keepBodySize);
}

// The thrown ant's shadow on the ground, a soft dark ellipse.
void buildJumpShadow(Clip& clip) {
    passPointer(clip);
    setBounds(clip, -16, -8, 32, 16);
}

// A boom effect half: plays once and takes itself off its parent on its last frame.
void buildLoveEffect(Clip& clip, int lastFrame, double size) {
    clip.setTotalFrames(lastFrame);
    clip.setFrameScript(lastFrame, stopAndRemove);
    passPointer(clip);
    setBounds(clip, -size / 2, -size / 2, size, size);
}

// The bird's shadow: placed at the left edge of the level at the target's height, it carries
// its picture `shadow` across the whole map in 50 frames, then stops and takes itself off.
constexpr int ShadowFrames = 50;
constexpr double ShadowFromX = -100;
constexpr double ShadowToX = 900;

void buildBirdShadow(Clip& clip) {
    clip.setTotalFrames(ShadowFrames);
    passPointer(clip);
    auto shadow = part(clip, "shadow", "BirdShadow.shadow", ShadowFromX, 0);
    setBounds(*shadow, -60, -30, 120, 60);
    for (int f = 1; f < ShadowFrames; ++f) {
        const double x = ShadowFromX + (ShadowToX - ShadowFromX) * (f - 1) / (ShadowFrames - 1);
        clip.setFrameScript(f, [x](Clip& c) {
            if (Clip* s = c.getChildByName("shadow")) s->x = x;
        });
    }
    clip.setFrameScript(ShadowFrames, stopAndRemove);
}

// The bomb: it rests on frame 1, falls from frame 2, bursts on frame 19 (when the rules' fuse
// strikes) and has burst by 37.
constexpr int BombFrames = 37;
static_assert(2 + BombFuses::FallFrames == 19, "the bomb's burst is painted on frame 19");

void buildBirdBomb(Clip& clip) {
    clip.setTotalFrames(BombFrames);
    passPointer(clip);
    // It falls from high above its registration point (the target) and bursts over it.
    setBounds(clip, -40, -160, 80, 200);
    clip.setFrameScript(1, [](Clip& c) { c.stop(); });
    clip.setFrameScript(BombFrames, stopAndRemove);
}

// The carrier: frame 1 flying in, frame 2 flying away; it rests on the frame it is given.
constexpr int CarrierFrames = 2;

void buildCarrier(Clip& clip) {
    clip.setTotalFrames(CarrierFrames);
    stopOnEveryFrame(clip);
    clip.stop();
    passPointer(clip);
    setBounds(clip, -24, -20, 48, 40);
}

}  // namespace

void registerAbilityClips() {
    registerClip("KelvornJump1", buildKelvornJump);
    registerClip("KelvornJump1Shadow", buildJumpShadow);
    registerClip("LoveEffect1", [](Clip& c) { buildLoveEffect(c, 20, 110); });
    registerClip("LoveEffect2", [](Clip& c) { buildLoveEffect(c, 33, 90); });
    registerClip("BirdShadow", buildBirdShadow);
    registerClip("BirdBomb", buildBirdBomb);
    registerClip("Reinforcments", buildCarrier);
}

}  // namespace kelvorn::art

// Level art with behaviour of its own: level 5's floating apple and swimming ant, the mines' coin
// animation, level 11's water glitter and the scenes' holder clip.
//
// A frame that "holds" an animation gets a fresh copy of it each time the playhead arrives there
// and loses it when the playhead leaves, the way a timeline keyframe instantiates its content:
// the held animation therefore always starts from its own first frame, and its first tick only
// shows that frame. The holder's painter draws its still frames; on a frame that holds an
// animation, the animation (art "<holder>.<part>") draws the picture.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "art/builtins.h"
#include "art/library.h"
#include "art/reactive_clips.h"
#include "levels/decorations.h"
#include "rules/mine_coins.h"

namespace kelvorn::art {

namespace {

// The animation a frame holds: its name, its length, and what its last frame does to the holder.
struct HeldAnimation {
    std::string part;
    int frames;
    std::function<void(Clip& holder)> onLastFrame;
};

ClipPtr makeHeld(const Clip& holder, const HeldAnimation& held) {
    auto anim = Clip::make(held.part, holder.art + "." + held.part, held.frames);
    setBounds(*anim, holder.boundsX, holder.boundsY, holder.boundsW, holder.boundsH);
    anim->mouseEnabled = false;
    anim->mouseChildren = false;
    auto onLast = held.onLastFrame;
    anim->setFrameScript(held.frames, [onLast](Clip& a) {
        // Rests on its last frame should nobody take it away (a holder without its level).
        a.stop();
        if (Clip* owner = a.parent(); owner != nullptr && onLast) onLast(*owner);
    });
    return anim;
}

// A clip of still frames and held animations: every frame stops the clip, the first also keeps
// the pointer from the children, and arriving on a frame swaps the held animations.
void buildHolder(Clip& clip, int frames, std::vector<std::pair<int, HeldAnimation>> held) {
    clip.setTotalFrames(frames);
    auto shared = std::make_shared<std::vector<std::pair<int, HeldAnimation>>>(std::move(held));
    for (int f = 1; f <= frames; ++f) {
        clip.setFrameScript(f, [f, shared](Clip& c) {
            c.stop();
            if (f == 1) c.mouseChildren = false;
            for (const auto& [frame, anim] : *shared) {
                ClipPtr present = c.childPtr(anim.part);
                if (frame != f) {
                    if (present) c.removeChild(present.get());
                } else if (!present) {
                    c.addChild(makeHeld(c, anim));
                }
            }
        });
    }
    clip.mouseChildren = false;
}

// l5_swim_object1, the ant: 1 swimming, 2 hit (a 46-frame animation ending on frame 3),
// 3 knocked out until the level resets it.
constexpr int AntHitFrames = 46;
void buildAnt(Clip& clip) {
    setBounds(clip, -24, -14, 48, 28);
    clip.hitArea = HitShape::rect(-22, -12, 44, 24);
    buildHolder(clip, 3,
                {{2, HeldAnimation{"hit", AntHitFrames, [](Clip& ant) { ant.gotoAndStop(3); }}}});
}

// l5_swim_object2, the apple: 1 floating, 2 shaking (11 frames, back to 1), 3 leaving (15
// frames, then whoever made it moves it on: makeApple).
constexpr int AppleShakeFrames = 11;
constexpr int AppleLeaveFrames = 15;
void buildApple(Clip& clip, std::function<void(Clip& apple)> onLeft) {
    setBounds(clip, -20, -22, 40, 44);
    clip.hitArea = HitShape::circle(0, 0, 19);
    buildHolder(
        clip, 3,
        {{2, HeldAnimation{"shake", AppleShakeFrames, [](Clip& apple) { apple.gotoAndStop(1); }}},
         {3, HeldAnimation{"leave", AppleLeaveFrames, std::move(onLeft)}}});
}

// anim_mine_increment: coins rising over a mine, a look only (the level pays for them on its own
// clock, rules/mine_coins.h, whose frames these are): 107 frames, the last going back to frame 33
// without passing the first again. It keeps its own time: the pause stops units, not the level's
// decorations.
void buildMineIncrement(Clip& clip) {
    clip.setTotalFrames(MineCoinClock::Frames);
    setBounds(clip, -14, -14, 28, 28);
    clip.mouseEnabled = false;
    clip.mouseChildren = false;
    clip.setFrameScript(MineCoinClock::Frames,
                        [](Clip& c) { c.gotoAndPlay(MineCoinClock::LoopStart); });
}

// L11_woter_glisti: eight sparkles over the lake, started out of step on the first frame. The
// clip spans the water area, so its painter may draw the water surface under the sparkles.
constexpr int SparkleFrames = 40;
struct Sparkle {
    std::string_view name;
    int startFrame;
    Point pos;  // inside the water area
};
constexpr std::array<Sparkle, 8> Sparkles{{
    {"s1", 1, {30, 40}},
    {"s2", 10, {125, 75}},
    {"s3", 30, {60, 115}},
    {"s4", 4, {145, 200}},
    {"s5", 14, {35, 235}},
    {"s6", 25, {120, 270}},
    {"s7", 9, {65, 315}},
    {"s8", 35, {150, 345}},
}};
void buildWaterGlitter(Clip& clip) {
    setBounds(clip, 0, 0, decor::Level11Water.w, decor::Level11Water.h);
    clip.mouseEnabled = false;
    clip.mouseChildren = false;
    for (const Sparkle& s : Sparkles) {
        auto sparkle = part(clip, std::string(s.name), "L11_woter_glisti.sparkle", s.pos.x, s.pos.y,
                            SparkleFrames);
        setBounds(*sparkle, -7, -7, 14, 14);
        sparkle->mouseEnabled = false;
    }
    clip.setFrameScript(1, [](Clip& c) {
        for (const Sparkle& s : Sparkles) {
            if (Clip* sparkle = c.getChildByName(s.name)) sparkle->gotoAndPlay(s.startFrame);
        }
    });
}

// ExportScenes: the holder of the scenes; it always rests on its first frame.
void buildExportScenes(Clip& clip) {
    clip.setTotalFrames(2);
    for (int f = 1; f <= 2; ++f) clip.setFrameScript(f, [](Clip& c) { c.gotoAndStop(1); });
}

}  // namespace

ClipPtr makeApple(std::function<void(Clip& apple)> onLeft) {
    auto apple = std::make_shared<Clip>();
    apple->art = "l5_swim_object2";
    buildApple(*apple, std::move(onLeft));
    return apple;
}

void registerLevelClips() {
    registerClip("l5_swim_object1", buildAnt);
    registerClip("l5_swim_object2", [](Clip& c) { buildApple(c, nullptr); });
    registerClip("anim_mine_increment", buildMineIncrement);
    registerClip("L11_woter_glisti", buildWaterGlitter);
    registerClip("ExportScenes", buildExportScenes);
}

}  // namespace kelvorn::art

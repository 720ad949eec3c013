// Unit clips: the nine warriors on the march. Each shows its heading by frame and carries its
// walking (or flying) cycle in the child `anim`, which every heading frame turns to face the
// way the unit goes, so the cycle can trail behind it.
#include <array>
#include <string>
#include <string_view>

#include "art/builtins.h"
#include "art/library.h"

namespace kelvorn::art {

namespace {

// Frames, one per heading: 1 down-right, 2 down, 3 down-left, 4 left, 5 up-left, 6 up,
// 7 up-right, 8 right.
constexpr int HeadingFrames = 8;
constexpr int CycleFrames = 8;
constexpr double Size = 36;
// The cycle reaches back behind the unit (its trail) and a little ahead.
constexpr double CycleBack = 36, CycleAhead = 14, CycleHalfWidth = 16;

// A heading frame's direction in degrees, clockwise from the right (y points down).
constexpr double headingDegrees(int frame) {
    return (frame % HeadingFrames) * 45.0;
}

constexpr std::array<std::string_view, 9> UnitClips{
    "KelvornLeader1",     "Kelvorn1",     "KelvornFly1",      //
    "KelvornGreenLeader", "KelvornGreen", "KelvornFlyGreen",  //
    "KelvornBlueLeader",  "KelvornBlue",  "KelvornFlyBlue",
};

void buildUnit(Clip& clip, std::string_view name) {
    clip.setTotalFrames(HeadingFrames);
    for (int f = 1; f <= HeadingFrames; ++f) {
        clip.setFrameScript(f, [f](Clip& c) {
            c.stop();
            // A unit never takes the pointer: presses and releases go to the bases beneath it.
            if (f == 1) {
                c.mouseEnabled = false;
                c.mouseChildren = false;
            }
            if (Clip* anim = c.getChildByName("anim")) anim->rotation = headingDegrees(f);
        });
    }
    clip.boundsX = -Size / 2;
    clip.boundsY = -Size / 2;
    clip.boundsW = Size;
    clip.boundsH = Size;

    // The cycle loops on its own; the release starts it at a random frame.
    auto anim = part(clip, "anim", std::string(name) + ".anim", 0, 0, CycleFrames);
    anim->boundsX = -CycleBack;
    anim->boundsY = -CycleHalfWidth;
    anim->boundsW = CycleBack + CycleAhead;
    anim->boundsH = 2 * CycleHalfWidth;
    anim->mouseEnabled = false;
}

}  // namespace

void registerUnitClips() {
    for (std::string_view name : UnitClips) {
        registerClip(std::string(name), [name](Clip& c) { buildUnit(c, name); });
    }
}

}  // namespace kelvorn::art

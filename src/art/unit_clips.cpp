// Unit clips: the nine warriors on the march. Each shows its heading by frame and carries its
// walking (or flying) cycle in the child `anim`.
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
constexpr double Size = 24;

constexpr std::array<std::string_view, 9> UnitClips{
    "KelvornLeader1",     "Kelvorn1",     "KelvornFly1",      //
    "KelvornGreenLeader", "KelvornGreen", "KelvornFlyGreen",  //
    "KelvornBlueLeader",  "KelvornBlue",  "KelvornFlyBlue",
};

void buildUnit(Clip& clip, std::string_view name) {
    clip.setTotalFrames(HeadingFrames);
    stopOnEveryFrame(clip);
    // A unit never takes the pointer: presses and releases go to the bases beneath it.
    clip.setFrameScript(1, [](Clip& c) {
        c.stop();
        c.mouseEnabled = false;
        c.mouseChildren = false;
    });
    clip.boundsX = -Size / 2;
    clip.boundsY = -Size / 2;
    clip.boundsW = Size;
    clip.boundsH = Size;

    // The cycle loops on its own; the release starts it at a random frame.
    auto anim = part(clip, "anim", std::string(name) + ".anim", 0, 0, CycleFrames);
    anim->boundsX = -Size / 2;
    anim->boundsY = -Size / 2;
    anim->boundsW = Size;
    anim->boundsH = Size;
}

}  // namespace

void registerUnitClips() {
    for (std::string_view name : UnitClips) {
        registerClip(std::string(name), [name](Clip& c) { buildUnit(c, name); });
    }
}

}  // namespace kelvorn::art

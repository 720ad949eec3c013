// Effect clips: the hit burst, the leader's shield, the two halves of the capture flash, the drag
// arrow and the level banner.
#include <memory>
#include <string>

#include "art/builtins.h"
#include "art/library.h"

namespace kelvorn::art {

namespace {

// An effect that plays once and takes itself off its parent on its last frame. Once off the
// stage it is no longer advanced; stopping it as well keeps it still should anyone put it back.
void buildOneShot(Clip& clip, int lastFrame, double w, double h) {
    clip.setTotalFrames(lastFrame);
    clip.setFrameScript(lastFrame, [](Clip& c) {
        // The parent may hold the only reference: keep the clip alive until the script is done.
        ClipPtr keep = c.weak_from_this().lock();
        c.stop();
        c.removeFromParent();
    });
    // Effects lie over bases and must never catch the pointer meant for them.
    clip.mouseEnabled = false;
    clip.mouseChildren = false;
    clip.boundsX = -w / 2;
    clip.boundsY = -h / 2;
    clip.boundsW = w;
    clip.boundsH = h;
}

// The drag arrow: it points up at rotation 0 from its registration point, frame n being
// ArrowBase + ArrowStep * n pixels long. The episode picks the frame from the drag length.
constexpr int ArrowFrames = 40;
constexpr double ArrowBase = 35;
constexpr double ArrowStep = 7;
constexpr double ArrowWidth = 24;

void setArrowBounds(Clip& c, int frame) {
    const double length = ArrowBase + ArrowStep * frame;
    c.boundsX = -ArrowWidth / 2;
    c.boundsY = -length;
    c.boundsW = ArrowWidth;
    c.boundsH = length;
}

void buildActionCursor(Clip& clip) {
    clip.setTotalFrames(ArrowFrames);
    for (int f = 1; f <= ArrowFrames; ++f) {
        clip.setFrameScript(f, [f](Clip& c) {
            c.stop();
            setArrowBounds(c, f);
        });
    }
    clip.stop();
    setArrowBounds(clip, 1);
    // The arrow follows the pointer; the release must reach the base beneath it.
    clip.mouseEnabled = false;
    clip.mouseChildren = false;
}

// The level banner: the level's number in `lvl.lvl`, centred on the registration point.
void buildLevelInfo(Clip& clip) {
    clip.mouseEnabled = false;
    clip.mouseChildren = false;
    clip.boundsX = -110;
    clip.boundsY = -45;
    clip.boundsW = 220;
    clip.boundsH = 90;
    auto lvl = part(clip, "lvl", "", 0, 0);
    TextStyle style;
    style.size = 40;
    style.bold = true;
    style.align = TextStyle::Align::Center;
    lvl->addChild(displayField("lvl", "1", -60, -24, 120, 48, style));
    lvl->mouseEnabled = false;
    lvl->mouseChildren = false;
}

}  // namespace

void registerEffectClips() {
    registerClip("AntHit", [](Clip& c) { buildOneShot(c, 14, 48, 48); });
    registerClip("ShieldEffect", [](Clip& c) { buildOneShot(c, 31, 56, 56); });
    registerClip("CaptureEffect1", [](Clip& c) { buildOneShot(c, 16, 80, 80); });
    registerClip("CaptureEffect2", [](Clip& c) { buildOneShot(c, 20, 110, 110); });
    registerClip("ActionCursor", buildActionCursor);
    registerClip("LevelInfo", buildLevelInfo);
}

}  // namespace kelvorn::art

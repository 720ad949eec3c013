// Effect clips: the hit burst, the leader's shield, the two halves of the capture flash, the drag
// arrow and the level banner.
#include <array>
#include <memory>
#include <optional>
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

// --- the hill's reaction to a blow ------------------------------------------------------------

// HillHit: put inside a struck base clip, it squashes the clip for a few frames (wider and
// lower, then a little rebound) and takes itself off; the clip is back at scale 1 at its end.
// A base holds one at a time: a new blow starts it again from its first frame.
struct Squash {
    double sx, sy;
};
constexpr std::array<Squash, 8> HillSquash{{{1.09, 0.88},
                                            {1.11, 0.86},
                                            {1.05, 0.93},
                                            {0.97, 1.04},
                                            {0.98, 1.03},
                                            {1.01, 0.99},
                                            {1.0, 1.0},
                                            {1.0, 1.0}}};

void buildHillHit(Clip& clip) {
    constexpr int frames = static_cast<int>(HillSquash.size());
    clip.setTotalFrames(frames);
    clip.mouseEnabled = false;
    clip.mouseChildren = false;
    for (int f = 1; f <= frames; ++f) {
        clip.setFrameScript(f, [f](Clip& c) {
            Clip* hill = c.parent();
            if (hill != nullptr) {
                hill->scaleX = HillSquash[static_cast<std::size_t>(f - 1)].sx;
                hill->scaleY = HillSquash[static_cast<std::size_t>(f - 1)].sy;
            }
            if (f == frames) {
                ClipPtr keep = c.weak_from_this().lock();
                c.stop();
                c.removeFromParent();
            }
        });
    }
}

// HitNumber: the warriors a blow took, "−1", popping up over the hill and floating off. Its
// text is the number; it rises from where it is put and fades in its last frames.
constexpr int HitNumberFrames = 30;
constexpr double HitNumberRise = 22;
constexpr int HitNumberFadeFrom = 20;

void buildHitNumber(Clip& clip) {
    clip.setTotalFrames(HitNumberFrames);
    clip.mouseEnabled = false;
    clip.mouseChildren = false;
    clip.text = "";
    clip.textStyle.size = 17;
    clip.textStyle.bold = true;
    clip.textStyle.align = TextStyle::Align::Center;
    clip.textStyle.color = 0xFF5A3C;
    clip.boundsX = -30;
    clip.boundsY = -14;
    clip.boundsW = 60;
    clip.boundsH = 28;
    // The height it started from is kept in its first frame's script, so a restart (a second
    // blow) pops it up from there again.
    auto startY = std::make_shared<std::optional<double>>();
    for (int f = 1; f <= HitNumberFrames; ++f) {
        clip.setFrameScript(f, [f, startY](Clip& c) {
            if (!*startY) *startY = c.y;
            const double t = static_cast<double>(f - 1) / (HitNumberFrames - 1);
            c.y = **startY - HitNumberRise * (1 - (1 - t) * (1 - t));
            const double pop = f <= 3 ? 1.35 - 0.12 * f : 1.0;
            c.scaleX = c.scaleY = pop;
            c.alpha = f < HitNumberFadeFrom ? 1.0
                                            : static_cast<double>(HitNumberFrames - f) /
                                                  (HitNumberFrames - HitNumberFadeFrom);
            if (f == HitNumberFrames) {
                ClipPtr keep = c.weak_from_this().lock();
                c.stop();
                c.removeFromParent();
            }
        });
    }
}

// CaptureSweep: the new owner's colour sweeping up over the captured hill and fading off it.
// The episode names its art after the owner ("CaptureSweep:us" ...).
constexpr int CaptureSweepFrames = 20;

void buildCaptureSweep(Clip& clip) {
    buildOneShot(clip, CaptureSweepFrames, 76, 64);
    clip.boundsY = -38;
}

// --- what the map shows of a command ----------------------------------------------------------

// RouteFocus: laid over the whole map while a command from a ground base is open; the episode
// names its art after the level and the pressed base ("RouteFocus:6:base1").
void buildRouteFocus(Clip& clip) {
    clip.mouseEnabled = false;
    clip.mouseChildren = false;
    clip.boundsX = 0;
    clip.boundsY = 0;
    clip.boundsW = Stage::Width;
    clip.boundsH = Stage::Height;
}

// NoTrailMark: "no trail", shown for a moment on a base that a release could not reach.
constexpr int NoTrailFrames = 30;

// ButtonShake: put inside a button, it turns the button to and fro for a third of a second (a
// refused click) and takes itself off with the button upright again.
constexpr int ShakeFrames = 10;
constexpr double ShakeDegrees = 10;

void buildButtonShake(Clip& clip) {
    clip.setTotalFrames(ShakeFrames);
    clip.mouseEnabled = false;
    clip.mouseChildren = false;
    for (int f = 1; f <= ShakeFrames; ++f) {
        clip.setFrameScript(f, [f](Clip& c) {
            const double fade = 1 - static_cast<double>(f - 1) / (ShakeFrames - 1);
            if (Clip* button = c.parent()) {
                button->rotation = f == ShakeFrames ? 0 : ShakeDegrees * fade * ((f % 2) ? 1 : -1);
            }
            if (f == ShakeFrames) {
                ClipPtr keep = c.weak_from_this().lock();
                c.stop();
                c.removeFromParent();
            }
        });
    }
}

}  // namespace

void registerEffectClips() {
    registerClip("ButtonShake", buildButtonShake);
    registerClip("RouteFocus", buildRouteFocus);
    registerClip("NoTrailMark", [](Clip& c) {
        buildOneShot(c, NoTrailFrames, 96, 84);
        c.boundsY = -48;
    });
    registerClip("HillHit", buildHillHit);
    registerClip("HitNumber", buildHitNumber);
    registerClip("CaptureSweep", buildCaptureSweep);
    registerClip("AntHit", [](Clip& c) { buildOneShot(c, 14, 48, 48); });
    registerClip("ShieldEffect", [](Clip& c) { buildOneShot(c, 31, 56, 56); });
    registerClip("CaptureEffect1", [](Clip& c) { buildOneShot(c, 16, 80, 80); });
    registerClip("CaptureEffect2", [](Clip& c) { buildOneShot(c, 20, 110, 110); });
    registerClip("ActionCursor", buildActionCursor);
    registerClip("LevelInfo", buildLevelInfo);
}

}  // namespace kelvorn::art

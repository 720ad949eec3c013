#include "desktop/startup_work.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "art/library.h"

namespace kelvorn {

namespace {

// The clips every battle shows, painted at each of their frames and their parts' (up to a cap
// for long effects), at the scales the battle shows them at (one picture is made for each
// resolution step a scale falls in). Painters are pure functions of the frame, so mostly no
// playhead moves and no frame script runs. Where a frame's script shapes the clip (the drag
// arrow's length, a unit's cycle turned to its heading, the thrown ant's body taking back its
// growth) the playhead goes through the frames; and where a clip is painted as one picture with
// its cycle (a unit, the thrown ant at rest) every frame is shown with every step of the cycle.
struct Warm {
    std::string_view name;
    const char* cycle = nullptr;               // a part whose frames go with each of the clip's
    std::array<double, 4> scales{1, 0, 0, 0};  // 0: none
    const char* art = nullptr;                 // the look the battle gives the clip, if another
    bool byPlayhead = false;                   // the frames are reached by moving the playhead
};
constexpr Warm WarmClips[] = {
    {"MainInterface"},  // with the abilities' cooldown sweeps
    {"BaseGround"},
    {"BaseAir"},
    {"BaseMine"},
    {"anim_mine_increment"},
    {"KelvornLeader1", "anim"},
    {"Kelvorn1", "anim"},
    {"KelvornFly1", "anim"},
    {"KelvornGreenLeader", "anim"},
    {"KelvornGreen", "anim"},
    {"KelvornFlyGreen", "anim"},
    {"KelvornBlueLeader", "anim"},
    {"KelvornBlue", "anim"},
    {"KelvornFlyBlue", "anim"},
    {"AntHit"},
    {"ShieldEffect", nullptr, {1.3, 0, 0, 0}},  // a leader's shield, grown
    {"CaptureEffect1"},
    {"CaptureEffect2"},
    {"CaptureSweep", nullptr, {1, 0, 0, 0}, "CaptureSweep:us"},
    {"CaptureSweep", nullptr, {1, 0, 0, 0}, "CaptureSweep:enemy1"},
    {"CaptureSweep", nullptr, {1, 0, 0, 0}, "CaptureSweep:enemy2"},
    {"LevelInfo", nullptr, {1, 1.5, 3, 0}},  // the banner comes in large and grows away
    {"ActionCursor", nullptr, {1, 0, 0, 0}, nullptr, true},
    // A thrown ant swells up to three times at the top of its arc.
    {"KelvornJump1", "body", {1, 1.1, 2, 3}, nullptr, true},
    {"KelvornJump1Shadow"},
    {"NoTrailMark"},
    {"LoveEffect1"},
    {"LoveEffect2"},
    {"BirdShadow"},
    {"BirdBomb"},
    {"Reinforcments"},
    {"Tutorial1"},  // the tutorials' window, button and arrows
};

}  // namespace

StartupWork::StartupWork(MixerSound& mixer, Renderer& renderer, MainClass& shell) : shell_(shell) {
    for (std::size_t i = 0; i < MixerSound::cueCount(); ++i) {
        items_.emplace_back([&mixer, i] { mixer.loadCue(i); });
    }
    for (const Warm& w : WarmClips) {
        // A private instance: what runs on it touches nothing of the game.
        const ClipPtr clip = art::create(w.name);
        if (w.art != nullptr) clip->art = w.art;
        Clip* cycle = w.cycle != nullptr ? clip->getChildByName(w.cycle) : nullptr;
        for (const double scale : w.scales) {
            if (scale <= 0) continue;
            if (!w.byPlayhead && cycle == nullptr) {
                for (int f = 1; f <= Renderer::warmFrames(*clip); ++f) {
                    items_.emplace_back([clip, scale, f, &renderer] {
                        clip->scaleX = clip->scaleY = scale;
                        renderer.prewarm(*clip, f, true);
                    });
                }
                continue;
            }
            const int steps = cycle != nullptr ? cycle->totalFrames() : 1;
            for (int f = 1; f <= clip->totalFrames(); ++f) {
                for (int g = 1; g <= steps; ++g) {
                    items_.emplace_back([clip, cycle, scale, f, g, &renderer] {
                        clip->scaleX = clip->scaleY = scale;
                        clip->gotoAndStop(f);
                        if (cycle != nullptr) cycle->gotoAndStop(g);
                        renderer.prewarm(*clip, 0, true);
                    });
                }
            }
        }
    }
    shell_.setLoadProgress(0, items_.size());
}

bool StartupWork::step(double budgetSeconds) {
    if (finished()) return true;
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    do {
        items_[done_++]();
    } while (!finished() &&
             static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency < budgetSeconds);
    shell_.setLoadProgress(done_, items_.size());
    return finished();
}

bool ScreenWarmUp::update(const MainClass& shell, const Clip& stage, Renderer& renderer) {
    const Clip* screen = shell.screen();
    if (screen == nullptr || warmed_.lock().get() == screen) return false;
    // Only a battle is played against the clock; the menus are painted as they show, and their
    // large pictures are left out of the cache's working set until then.
    if (shell.screenName() != "game") return false;
    warmed_ = screen->weak_from_this();
    for (int f = 1; f <= Renderer::warmFrames(stage); ++f) renderer.prewarm(stage, f);
    return true;
}

}  // namespace kelvorn

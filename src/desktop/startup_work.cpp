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
// resolution step a scale falls in). Painters are pure functions of the frame, so no playhead
// moves and no frame script runs; but a unit is painted as one picture with its walking cycle,
// so there every heading is shown with every step of the cycle.
struct Warm {
    std::string_view name;
    const char* cycle = nullptr;            // a unit's cycle, to go with each of its headings
    std::array<double, 3> scales{1, 0, 0};  // 0: none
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
    {"ShieldEffect", nullptr, {1.3, 0, 0}},  // a leader's shield, grown
    {"CaptureEffect1"},
    {"CaptureEffect2"},
    {"LevelInfo", nullptr, {1, 1.5, 3}},  // the banner comes in large and grows away
    {"ActionCursor"},
    {"KelvornJump1", nullptr, {1, 2, 3}},  // a thrown ant swells at the top of its arc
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
        Clip* cycle = w.cycle != nullptr ? clip->getChildByName(w.cycle) : nullptr;
        for (const double scale : w.scales) {
            if (scale <= 0) continue;
            if (cycle == nullptr) {
                for (int f = 1; f <= Renderer::warmFrames(*clip); ++f) {
                    items_.emplace_back([clip, scale, f, &renderer] {
                        clip->scaleX = clip->scaleY = scale;
                        renderer.prewarm(*clip, f);
                    });
                }
                continue;
            }
            for (int f = 1; f <= clip->totalFrames(); ++f) {
                for (int g = 1; g <= cycle->totalFrames(); ++g) {
                    items_.emplace_back([clip, cycle, scale, f, g, &renderer] {
                        clip->scaleX = clip->scaleY = scale;
                        clip->gotoAndStop(f);
                        cycle->gotoAndStop(g);
                        renderer.prewarm(*clip);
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
    // The opening screens play through their long timelines once; they are left as they come.
    if (shell.screenName() == "preloader" || shell.screenName() == "splash") return false;
    warmed_ = screen->weak_from_this();
    for (int f = 1; f <= Renderer::warmFrames(stage); ++f) renderer.prewarm(stage, f);
    return true;
}

}  // namespace kelvorn

#include "desktop/startup_work.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "art/library.h"

namespace kelvorn {

namespace {

// The clips every battle shows, painted at each of their frames (up to a cap for long effects),
// at the scales the battle shows them at (one picture is made for each resolution step a scale
// falls in). A base's owner looks live on its `base` child; the others on the clip itself. A unit
// is painted as one picture with its walking cycle, so every heading goes with every step of the
// cycle. A tutorial's parts are painted at all their frames, as one instance shows them all.
struct Warm {
    std::string_view name;
    const char* framesOf = nullptr;         // a child whose frames to paint instead of the clip's
    const char* cycle = nullptr;            // a child whose frames go with each of those
    std::array<double, 3> scales{1, 0, 0};  // 0: none
    bool everyPart = false;                 // every frame of every part, not the clip's frames
};
constexpr Warm WarmClips[] = {
    {"MainInterface"},
    {"BaseGround", "base"},
    {"BaseAir", "base"},
    {"BaseMine", "base"},
    {"KelvornLeader1", nullptr, "anim"},
    {"Kelvorn1", nullptr, "anim"},
    {"KelvornFly1", nullptr, "anim"},
    {"KelvornGreenLeader", nullptr, "anim"},
    {"KelvornGreen", nullptr, "anim"},
    {"KelvornFlyGreen", nullptr, "anim"},
    {"KelvornBlueLeader", nullptr, "anim"},
    {"KelvornBlue", nullptr, "anim"},
    {"KelvornFlyBlue", nullptr, "anim"},
    {"AntHit"},
    {"ShieldEffect", nullptr, nullptr, {1.3, 0, 0}},  // a leader's shield, grown
    {"CaptureEffect1"},
    {"CaptureEffect2"},
    {"LevelInfo", nullptr, nullptr, {1, 1.5, 3}},  // the banner comes in large and grows away
    {"ActionCursor"},
    {"KelvornJump1", nullptr, nullptr, {1, 2, 3}},  // a thrown ant swells at the top of its arc
    {"LoveEffect1"},
    {"LoveEffect2"},
    {"BirdShadow"},
    {"BirdBomb"},
    {"Reinforcments"},
    {"Tutorial1", nullptr, nullptr, {1, 0, 0}, true},
};
constexpr int MaxWarmFrames = 50;

}  // namespace

StartupWork::StartupWork(MixerSound& mixer, Renderer& renderer, MainClass& shell) : shell_(shell) {
    for (std::size_t i = 0; i < MixerSound::cueCount(); ++i) {
        items_.emplace_back([&mixer, i] { mixer.loadCue(i); });
    }
    for (const Warm& w : WarmClips) {
        // A private instance: its frame scripts run here and touch nothing of the game.
        const ClipPtr clip = art::create(w.name);
        if (w.everyPart) {
            items_.emplace_back(
                [clip, &renderer] { renderer.prewarm(*clip, Renderer::Frames::Every); });
            continue;
        }
        Clip* target = w.framesOf != nullptr ? clip->getChildByName(w.framesOf) : clip.get();
        if (target == nullptr) target = clip.get();
        Clip* cycle = w.cycle != nullptr ? clip->getChildByName(w.cycle) : nullptr;
        const int frames = std::min(target->totalFrames(), MaxWarmFrames);
        const int steps = cycle != nullptr ? std::min(cycle->totalFrames(), MaxWarmFrames) : 1;
        for (const double scale : w.scales) {
            if (scale <= 0) continue;
            for (int f = 1; f <= frames; ++f) {
                for (int g = 1; g <= steps; ++g) {
                    items_.emplace_back([clip, target, cycle, scale, f, g, &renderer] {
                        clip->scaleX = clip->scaleY = scale;
                        target->gotoAndStop(f);
                        if (cycle != nullptr) cycle->gotoAndStop(g);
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
    renderer.prewarm(stage, Renderer::Frames::Every);
    return true;
}

}  // namespace kelvorn

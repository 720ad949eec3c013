#include "desktop/startup_work.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "art/library.h"

namespace kelvorn {

namespace {

// The clips every battle shows, painted at each of their frames (up to a cap for long effects).
// A base's owner looks live on its `base` child; the others on the clip itself.
struct Warm {
    std::string_view name;
    const char* framesOf = nullptr;  // a child whose frames to paint instead of the clip's
};
constexpr Warm WarmClips[] = {
    {"MainInterface"},     {"BaseGround", "base"},
    {"BaseAir", "base"},   {"BaseMine", "base"},
    {"KelvornLeader1"},    {"Kelvorn1"},
    {"KelvornFly1"},       {"KelvornGreenLeader"},
    {"KelvornGreen"},      {"KelvornFlyGreen"},
    {"KelvornBlueLeader"}, {"KelvornBlue"},
    {"KelvornFlyBlue"},    {"AntHit"},
    {"ShieldEffect"},      {"CaptureEffect1"},
    {"CaptureEffect2"},    {"LevelInfo"},
    {"ActionCursor"},      {"KelvornJump1"},
    {"LoveEffect1"},       {"LoveEffect2"},
    {"BirdShadow"},        {"BirdBomb"},
    {"Reinforcments"},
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
        Clip* target = w.framesOf != nullptr ? clip->getChildByName(w.framesOf) : clip.get();
        if (target == nullptr) target = clip.get();
        const int frames = std::min(target->totalFrames(), MaxWarmFrames);
        for (int f = 1; f <= frames; ++f) {
            items_.emplace_back([clip, target, f, &renderer] {
                target->gotoAndStop(f);
                renderer.prewarm(*clip);
            });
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

}  // namespace kelvorn

// The work the game does at start in the window: making the sound cues and painting the art that
// every battle shows. It runs a slice at a time between frames and reports its progress to the
// shell, whose preloader shows it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "desktop/mixer.h"
#include "desktop/renderer.h"
#include "shell/main_class.h"

namespace kelvorn {

class StartupWork {
public:
    StartupWork(MixerSound& mixer, Renderer& renderer, MainClass& shell);

    // Works for about `budgetSeconds`, then reports the progress. True once everything is done.
    bool step(double budgetSeconds);
    bool finished() const { return done_ >= items_.size(); }
    std::size_t total() const { return items_.size(); }

private:
    std::vector<std::function<void()>> items_;
    std::size_t done_ = 0;
    MainClass& shell_;
};

// Paints every picture of a battle screen, at every frame of its clips (hidden ones too: the pause
// window, the result windows), as it is entered, so that playing it paints only texts that change.
class ScreenWarmUp {
public:
    // Warms the shell's screen if it is a battle not warmed last; true when it did.
    bool update(const MainClass& shell, const Clip& stage, Renderer& renderer);

private:
    std::weak_ptr<const Clip> warmed_;
};

}  // namespace kelvorn

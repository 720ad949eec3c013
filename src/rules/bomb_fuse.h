// The bird's bombs on their way down. A bomb starts to fall when the bird is over its target and
// strikes on the 17th frame after, counted at the end of each frame in which the level is on the
// stage; one that strikes is done. The level holds what each strike does.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace kelvorn {

class BombFuses {
public:
    static constexpr int FallFrames = 17;

    // A bomb starts to fall; `strike` runs once when it lands.
    void light(std::function<void()> strike) {
        falling_.push_back({FallFrames, std::move(strike)});
    }
    bool empty() const { return falling_.empty(); }
    // The end of one frame: the bombs that land now strike, in the order they fell.
    void endFrame() {
        std::vector<std::function<void()>> landing;
        for (Falling& f : falling_) {
            if (--f.framesLeft == 0) landing.push_back(std::move(f.strike));
        }
        std::erase_if(falling_, [](const Falling& f) { return f.framesLeft <= 0; });
        for (auto& strike : landing) {
            if (strike) strike();
        }
    }

private:
    struct Falling {
        int framesLeft;
        std::function<void()> strike;
    };
    std::vector<Falling> falling_;
};

}  // namespace kelvorn

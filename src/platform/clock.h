// The game clock: one fixed tick of 30 frames per second. Everything that counts time in the game
// (per-frame updates, clip timelines, tweens, delayed calls) reads this clock, never the wall
// clock, so the same seed and inputs always give the same game.
#pragma once

#include <cstdint>

namespace kelvorn {

inline constexpr int FramesPerSecond = 30;
inline constexpr double SecondsPerFrame = 1.0 / FramesPerSecond;

class Clock {
public:
    std::uint64_t frame() const { return frame_; }
    // Seconds since start, computed from the frame count so that it never drifts.
    double seconds() const { return static_cast<double>(frame_) / FramesPerSecond; }
    void tick() { ++frame_; }

private:
    std::uint64_t frame_ = 0;
};

}  // namespace kelvorn

// Tweens and delayed calls on the seconds of the game clock.
//
// A tween moves numeric properties of a clip (or any value reached by a getter and a setter) from
// the values they hold when the tween starts (after its delay) to target values over a duration,
// with an easing. Tweens never cancel each other: two tweens on one property both run, and the one
// created later writes last. A delayed call runs a function once after some seconds. Both are
// driven by `advance`, once per tick; both may be paused, resumed and killed through their handle,
// and `killAll` drops every one of them without completing it, also from inside a callback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/easing.h"

namespace kelvorn {

enum class Prop {
    X,
    Y,
    ScaleX,
    ScaleY,
    Rotation,
    Alpha,
    GlowAlpha,
    GlowBlurX,
    GlowBlurY,
    GlowStrength,
    TintAmount,
};

struct PropTarget {
    Prop prop;
    double value;
};

struct TweenOptions {
    Ease ease = Ease::QuadOut;  // a tween whose easing is not named eases quadratically out
    double delay = 0;           // seconds before the tween starts
    std::function<void()> onComplete;
};

namespace detail {
struct TweenItem;
}

// Refers to a tween or a delayed call. Empty or finished handles ignore every call.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenItem> item) : item_(std::move(item)) {}
    void pause();
    void resume();
    void kill();          // stops it without completing it
    bool active() const;  // neither finished nor killed
    bool paused() const;
    // Seconds of running time until it completes (a paused one keeps what it had left when it
    // was paused); 0 once it is due, and for an empty, finished or killed handle.
    double secondsLeft() const;

private:
    std::weak_ptr<detail::TweenItem> item_;
};

class Tweener {
public:
    explicit Tweener(const Clock& clock);
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Tweens clip properties. A tween of zero duration and zero delay applies at once, completing
    // (and calling onComplete) before `to` returns.
    TweenHandle to(ClipPtr target, double duration, std::vector<PropTarget> props,
                   TweenOptions options = {});
    // Tweens the glow: colour channel by channel, alpha, blur and strength; quality is set when
    // the tween starts.
    TweenHandle glowTo(ClipPtr target, double duration, GlowFilter glow, TweenOptions options = {});
    // Tweens any value. `guard` (when given) ends the tween quietly once the owner is gone.
    TweenHandle value(std::function<double()> get, std::function<void(double)> set, double to,
                      double duration, TweenOptions options = {},
                      std::weak_ptr<const void> guard = {});
    // Moves a clip from where it is at the start along a quadratic Bézier curve with the given
    // control point to `end`.
    TweenHandle bezier(ClipPtr target, double duration, Point control, Point end,
                       TweenOptions options = {});
    // Moves a clip from where it is at the start along a smooth curve through every point in
    // order, ending on the last.
    TweenHandle through(ClipPtr target, double duration, std::vector<Point> points,
                        TweenOptions options = {});
    // Calls `fn` once after `seconds`.
    TweenHandle delayedCall(double seconds, std::function<void()> fn);
    // Calls `fn(0)` after `first` seconds, then `fn(1)`, ... `fn(count - 1)` at `every` seconds
    // from one to the next: the same calls, at the same times and in the same place among the
    // tweener's items, as `count` delayed calls made one after the other now, but one item that
    // waits. A pause holds the rest of the series with it.
    TweenHandle delayedSeries(double first, double every, int count, std::function<void(int)> fn);

    // Drops every tween and delayed call without completing them. Safe from inside a callback:
    // nothing that was pending when it was called runs afterwards.
    void killAll();
    // Kills the tweens (not delayed calls) whose target is this clip.
    void killTweensOf(const Clip* target);

    // Runs the due part of every tween and delayed call at the clock's current time. Items added
    // by callbacks during the pass start counting from now and first run on the next pass.
    void advance();

    std::size_t activeCount() const;

private:
    using ItemPtr = std::shared_ptr<detail::TweenItem>;
    TweenHandle add(ItemPtr item);
    // A call due `seconds` from now (it runs its onComplete), waiting from the next pass on.
    TweenHandle waitCall(double seconds, std::function<void(detail::TweenItem&)> setUp);
    void wait(ItemPtr item);
    void runPass(double now);

    const Clock& clock_;
    // Tweens (and delayed calls once due), in the order they were made.
    std::vector<ItemPtr> items_;
    // Delayed calls not due yet, a heap on their due time: a pass looks only at those that
    // come due, not at every call still waiting. A pass still runs everything in the order it
    // was made, delayed calls among the tweens.
    struct Waiting {
        double due;
        std::uint64_t order;
        ItemPtr item;
    };
    std::vector<Waiting> waiting_;
    std::vector<ItemPtr> parked_;  // delayed calls that came due while paused
    std::vector<ItemPtr> due_;     // the delayed calls of the pass under way
    std::uint64_t made_ = 0;       // items made so far: the order of each
    bool advancing_ = false;       // inside `advance`: kills only mark items, the pass drops them
    bool killed_ = false;  // items were killed: the next pass's end drops the waiting ones too
    friend class TweenHandle;
};

}  // namespace kelvorn

// The battle's own clock of timed rules: calls that come due a whole number of frames after they
// are booked (the units of a group appearing one by one, the opponents' turns, the catapult's
// landings, the carriers' arrivals, the tutorials' waits). The battle steps it once a frame, paused
// or not; the calls due in a frame run in the order they were booked, and a call booked while
// the calls of a frame run waits at least until the next frame. A call may be paused (it keeps the
// frames it had left), resumed and killed through its handle.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kelvorn {

namespace detail {
struct ScheduledCall;
}

// Refers to a booked call or series. An empty handle, or one whose call is done or killed,
// ignores every call.
class ScheduleHandle {
public:
    ScheduleHandle() = default;
    explicit ScheduleHandle(std::weak_ptr<detail::ScheduledCall> call) : call_(std::move(call)) {}
    void pause();
    void resume();
    void kill();
    // Neither done nor killed (a series: some of its calls are still to come).
    bool active() const;
    bool paused() const;
    // Frames until it comes due (a paused one: what it had left when it was paused); 0 once it
    // is due, and for an empty, done or killed handle.
    std::uint64_t framesLeft() const;

private:
    std::weak_ptr<detail::ScheduledCall> call_;
};

class Schedule {
public:
    Schedule() = default;
    ~Schedule();
    Schedule(const Schedule&) = delete;
    Schedule& operator=(const Schedule&) = delete;

    // The frames a wait of `seconds` takes on the game clock: to the first frame whose time
    // reaches it.
    static std::uint64_t framesFor(double seconds);

    // Calls `fn` once, `frames` frames from now, and at the earliest on the next frame.
    ScheduleHandle after(std::uint64_t frames, std::function<void()> fn);
    ScheduleHandle afterSeconds(double seconds, std::function<void()> fn) {
        return after(framesFor(seconds), std::move(fn));
    }
    // Calls `fn(0)` `first` frames from now (at the earliest on the next frame), then `fn(1)`
    // ... `fn(count - 1)` `every` frames apart from that time on: the calls `count` bookings made
    // one after the other now would make, but one that waits. A pause holds the rest of the series
    // with it.
    ScheduleHandle series(std::uint64_t first, std::uint64_t every, int count,
                          std::function<void(int)> fn);

    // One frame: the calls that come due run, in the order they were booked.
    void step();
    // Drops every call without making it; from inside a call too, where nothing that was pending
    // runs afterwards.
    void clear();

    // Frames stepped so far.
    std::uint64_t frame() const { return now_; }
    // Calls booked and neither done nor killed.
    std::size_t pending() const;

private:
    using CallPtr = std::shared_ptr<detail::ScheduledCall>;
    void wait(CallPtr call);

    std::uint64_t now_ = 0;
    std::uint64_t booked_ = 0;  // calls booked so far: the order of each
    // Calls not due yet, a heap on the frame each was due when it was put there and its order
    // (a call paused and resumed meanwhile is due later: it goes back when its frame comes).
    struct Waiting {
        std::uint64_t due;
        std::uint64_t order;
        CallPtr call;
    };
    std::vector<Waiting> waiting_;
    // Calls that came due while paused: they wait for their resume.
    std::vector<CallPtr> parked_;
    std::vector<CallPtr> due_;  // the calls of the step under way, in the order they were booked
    bool stepping_ = false;
};

}  // namespace kelvorn

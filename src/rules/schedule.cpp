#include "rules/schedule.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/clock.h"

namespace kelvorn {

namespace detail {

// One booked call, or a series of them: due on frame `due` of its schedule, in its place
// `order` among the calls due on the same frame.
struct ScheduledCall {
    const Schedule* schedule = nullptr;
    std::uint64_t due = 0;
    // A series' time for the rank that comes next; `due` is the same, but never before the frame
    // after the booking.
    std::uint64_t start = 0;
    std::uint64_t order = 0;
    std::uint64_t pausedAt = 0;
    bool paused = false;
    bool done = false;
    bool killed = false;
    // A series: the call of each rank, the frames between two, the next rank and how many.
    std::function<void(int)> call;
    std::uint64_t every = 0;
    int next = 0;
    int count = 1;

    bool active() const { return !done && !killed; }
};

}  // namespace detail

using detail::ScheduledCall;

namespace {

// The heap's order: the call due first, and of those the one booked first, on top.
struct LaterDue {
    template <class W>
    bool operator()(const W& a, const W& b) const {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
};

}  // namespace

// --- handle --------------------------------------------------------------------------------------

void ScheduleHandle::pause() {
    auto call = call_.lock();
    if (!call || !call->active() || call->paused) return;
    call->paused = true;
    call->pausedAt = call->schedule->frame();
}

void ScheduleHandle::resume() {
    auto call = call_.lock();
    if (!call || !call->active() || !call->paused) return;
    call->paused = false;
    const std::uint64_t held = call->schedule->frame() - call->pausedAt;
    call->due += held;
    call->start += held;
}

void ScheduleHandle::kill() {
    if (auto call = call_.lock()) call->killed = true;
}

bool ScheduleHandle::active() const {
    auto call = call_.lock();
    return call && call->active();
}

bool ScheduleHandle::paused() const {
    auto call = call_.lock();
    return call && call->active() && call->paused;
}

std::uint64_t ScheduleHandle::framesLeft() const {
    auto call = call_.lock();
    if (!call || !call->active()) return 0;
    const std::uint64_t now = call->paused ? call->pausedAt : call->schedule->frame();
    return call->due > now ? call->due - now : 0;
}

// --- schedule ------------------------------------------------------------------------------------

Schedule::~Schedule() = default;

std::uint64_t Schedule::framesFor(double seconds) {
    // A hair under a whole frame still counts as that frame, as the game clock's own comparison
    // of times does.
    const double frames = std::ceil(std::max(0.0, seconds) * FramesPerSecond - 1e-6);
    return static_cast<std::uint64_t>(std::max(0.0, frames));
}

ScheduleHandle Schedule::after(std::uint64_t frames, std::function<void()> fn) {
    if (!fn) return {};
    return series(frames, 0, 1, [fn = std::move(fn)](int) { fn(); });
}

ScheduleHandle Schedule::series(std::uint64_t first, std::uint64_t every, int count,
                                std::function<void(int)> fn) {
    if (count <= 0 || !fn) return {};
    auto call = std::make_shared<ScheduledCall>();
    call->schedule = this;
    call->start = now_ + first;
    call->due = std::max(now_ + 1, call->start);
    call->order = ++booked_;
    call->call = std::move(fn);
    call->every = std::max<std::uint64_t>(1, every);
    call->count = count;
    ScheduleHandle handle{call};
    wait(std::move(call));
    return handle;
}

void Schedule::wait(CallPtr call) {
    const std::uint64_t due = call->due;
    const std::uint64_t order = call->order;
    waiting_.push_back({due, order, std::move(call)});
    std::push_heap(waiting_.begin(), waiting_.end(), LaterDue{});
}

void Schedule::step() {
    if (stepping_) return;  // a call stepping its own schedule would run calls twice
    stepping_ = true;
    struct Done {  // also when a call throws
        Schedule& s;
        ~Done() {
            // The calls of the step that are still to come (a series, one a call paused before
            // it ran, those after a call that threw) wait again: parked, looked at from the next
            // step on.
            for (CallPtr& call : s.due_) {
                if (call && call->active()) s.parked_.push_back(std::move(call));
            }
            s.due_.clear();
            s.stepping_ = false;
        }
    } done{*this};
    ++now_;
    std::vector<CallPtr>& due = due_;

    // The calls due now: those parked once they run again, and those the heap holds for now. A
    // call whose frame moved on (it was paused and resumed) waits again.
    for (CallPtr& call : parked_) {
        if (!call->active()) {
            call.reset();
        } else if (!call->paused) {
            if (call->due <= now_) {
                due.push_back(std::move(call));
            } else {
                wait(std::move(call));
            }
        }
    }
    std::erase(parked_, nullptr);
    while (!waiting_.empty() && waiting_.front().due <= now_) {
        std::pop_heap(waiting_.begin(), waiting_.end(), LaterDue{});
        CallPtr call = std::move(waiting_.back().call);
        waiting_.pop_back();
        if (!call->active()) continue;
        if (call->paused) {
            parked_.push_back(std::move(call));
        } else if (call->due <= now_) {
            due.push_back(std::move(call));
        } else {
            wait(std::move(call));  // paused and resumed while it waited: later now
        }
    }
    std::sort(due.begin(), due.end(),
              [](const CallPtr& a, const CallPtr& b) { return a->order < b->order; });

    for (std::size_t i = 0; i < due.size(); ++i) {
        const CallPtr& call = due[i];
        if (!call->active() || call->paused) continue;
        const int rank = call->next++;
        if (call->next >= call->count) {
            call->done = true;
        } else {
            call->start += call->every;
            call->due = call->start;
        }
        call->call(rank);
    }
}

void Schedule::clear() {
    auto kill = [](std::vector<CallPtr>& calls) {
        for (CallPtr& call : calls) {
            if (call) call->killed = true;
        }
        calls.clear();
    };
    for (Waiting& w : waiting_) w.call->killed = true;
    waiting_.clear();
    kill(parked_);
    // Inside a step, the calls still to run in it are killed where they stand.
    for (CallPtr& call : due_) {
        if (call) call->killed = true;
    }
}

std::size_t Schedule::pending() const {
    std::size_t n = 0;
    for (const Waiting& w : waiting_) n += w.call->active() ? 1 : 0;
    for (const CallPtr& call : parked_) n += call->active() ? 1 : 0;
    return n;
}

}  // namespace kelvorn

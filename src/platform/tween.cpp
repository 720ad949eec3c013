#include "platform/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/curves.h"

namespace kelvorn {

namespace {

// Times are multiples of 1/30 s computed by division, so a due time and the tick that should meet
// it may differ in the last bits; anything this close counts as reached.
constexpr double TimeEpsilon = 1e-9;

double& propRef(Clip& clip, Prop prop) {
    switch (prop) {
        case Prop::X:
            return clip.x;
        case Prop::Y:
            return clip.y;
        case Prop::ScaleX:
            return clip.scaleX;
        case Prop::ScaleY:
            return clip.scaleY;
        case Prop::Rotation:
            return clip.rotation;
        case Prop::Alpha:
            return clip.alpha;
        case Prop::GlowAlpha:
            return clip.glow.alpha;
        case Prop::GlowBlurX:
            return clip.glow.blurX;
        case Prop::GlowBlurY:
            return clip.glow.blurY;
        case Prop::GlowStrength:
            return clip.glow.strength;
        case Prop::TintAmount:
            return clip.tint.amount;
    }
    return clip.x;
}

double lerp(double from, double to, double e) {
    return from + (to - from) * e;
}

std::uint32_t lerpColor(std::uint32_t from, std::uint32_t to, double e) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double a = static_cast<double>((from >> shift) & 0xFF);
        const double b = static_cast<double>((to >> shift) & 0xFF);
        // Overshooting easings may leave [0, 255]; a channel never spills into its neighbour.
        const double c = std::clamp(std::round(lerp(a, b, e)), 0.0, 255.0);
        out |= static_cast<std::uint32_t>(c) << shift;
    }
    return out;
}

}  // namespace

namespace detail {

// One tween or delayed call. The base class alone is a delayed call: no values, zero duration,
// its function as the completion.
struct TweenItem {
    virtual ~TweenItem() = default;

    const Clock* clock = nullptr;
    double start = 0;  // clock seconds at which it starts; moved on by the time spent paused
    double duration = 0;
    Ease ease = Ease::Linear;
    std::function<void()> onComplete;
    const Clip* target = nullptr;  // the clip of a clip tween; null otherwise
    std::uint64_t order = 0;       // when it was made among the tweener's items
    Tweener* owner = nullptr;
    double pausedAt = 0;
    bool started = false;
    bool finished = false;
    bool killed = false;
    bool paused = false;

    bool active() const { return !finished && !killed; }

    // True once the owner of a guarded value tween is gone.
    virtual bool ownerGone() const { return false; }
    // Captures the start values.
    virtual void begin() {}
    // Writes the values at eased progress e (the progress itself lies in [0, 1)).
    virtual void apply(double e) { (void)e; }
    // Writes the end values exactly.
    virtual void finish() {}
};

namespace {

struct PropTween final : TweenItem {
    struct Channel {
        Prop prop;
        double from;
        double to;
    };
    ClipPtr clip;
    std::vector<Channel> channels;

    void begin() override {
        for (auto& c : channels) c.from = propRef(*clip, c.prop);
    }
    void apply(double e) override {
        for (const auto& c : channels) propRef(*clip, c.prop) = lerp(c.from, c.to, e);
    }
    void finish() override {
        for (const auto& c : channels) propRef(*clip, c.prop) = c.to;
    }
};

struct GlowTween final : TweenItem {
    ClipPtr clip;
    GlowFilter from;
    GlowFilter to;

    void begin() override {
        from = clip->glow;
        clip->glow.quality = to.quality;
    }
    void apply(double e) override {
        GlowFilter& g = clip->glow;
        g.color = lerpColor(from.color, to.color, e);
        g.alpha = lerp(from.alpha, to.alpha, e);
        g.blurX = lerp(from.blurX, to.blurX, e);
        g.blurY = lerp(from.blurY, to.blurY, e);
        g.strength = lerp(from.strength, to.strength, e);
    }
    void finish() override { clip->glow = to; }
};

struct ValueTween final : TweenItem {
    std::function<double()> get;
    std::function<void(double)> set;
    double from = 0;
    double to = 0;
    std::weak_ptr<const void> guard;
    bool guarded = false;

    bool ownerGone() const override { return guarded && guard.expired(); }
    void begin() override { from = get(); }
    void apply(double e) override { set(lerp(from, to, e)); }
    void finish() override { set(to); }
};

struct BezierTween final : TweenItem {
    ClipPtr clip;
    Point from;
    Point control;
    Point end;

    void begin() override { from = {clip->x, clip->y}; }
    void apply(double e) override {
        const Point p = quadraticBezier(from, control, end, e);
        clip->x = p.x;
        clip->y = p.y;
    }
    void finish() override {
        clip->x = end.x;
        clip->y = end.y;
    }
};

struct ThroughTween final : TweenItem {
    ClipPtr clip;
    std::vector<Point> points;  // the given points; the path is built from the start position
    SmoothPath path;

    void begin() override {
        std::vector<Point> all;
        all.reserve(points.size() + 1);
        all.push_back({clip->x, clip->y});
        all.insert(all.end(), points.begin(), points.end());
        path = SmoothPath(std::move(all));
    }
    void apply(double e) override {
        const Point p = path.at(e);
        clip->x = p.x;
        clip->y = p.y;
    }
    void finish() override {
        if (points.empty()) return;
        clip->x = points.back().x;
        clip->y = points.back().y;
    }
};

// Runs the completion once. It is moved out first, so the callback may kill or drop its own item.
void complete(TweenItem& item) {
    item.finished = true;
    auto fn = std::move(item.onComplete);
    item.onComplete = nullptr;
    if (fn) fn();
}

void setTiming(TweenItem& item, double duration, TweenOptions& options) {
    item.duration = std::max(0.0, duration);
    item.ease = options.ease;
    item.onComplete = std::move(options.onComplete);
    item.start = std::max(0.0, options.delay);  // made absolute in Tweener::add
}

}  // namespace

}  // namespace detail

using detail::TweenItem;

// --- handle ------------------------------------------------------------------------------------

void TweenHandle::pause() {
    auto item = item_.lock();
    if (!item || !item->active() || item->paused) return;
    item->paused = true;
    item->pausedAt = item->clock->seconds();
}

void TweenHandle::resume() {
    auto item = item_.lock();
    if (!item || !item->active() || !item->paused) return;
    item->paused = false;
    item->start += item->clock->seconds() - item->pausedAt;
}

void TweenHandle::kill() {
    if (auto item = item_.lock()) {
        item->killed = true;
        if (item->owner != nullptr) item->owner->killed_ = true;
    }
}

bool TweenHandle::active() const {
    auto item = item_.lock();
    return item && item->active();
}

bool TweenHandle::paused() const {
    auto item = item_.lock();
    return item && item->active() && item->paused;
}

double TweenHandle::secondsLeft() const {
    auto item = item_.lock();
    if (!item || !item->active()) return 0;
    const double now = item->paused ? item->pausedAt : item->clock->seconds();
    return std::max(0.0, item->start + item->duration - now);
}

// --- tweener -----------------------------------------------------------------------------------

Tweener::Tweener(const Clock& clock) : clock_(clock) {}

Tweener::~Tweener() = default;

TweenHandle Tweener::add(ItemPtr item) {
    item->clock = &clock_;
    item->owner = this;
    item->order = ++made_;
    const bool noDelay = item->start <= 0;
    item->start += clock_.seconds();
    if (noDelay) {
        // Without a delay the start values are those of now, so a tween created right after
        // another one on the same clip starts from where the first one leaves it at this moment.
        if (item->ownerGone()) {
            item->finished = true;
            return {};
        }
        item->started = true;
        item->begin();
        if (item->duration <= 0 && item->active()) {
            item->finish();
            detail::complete(*item);
            return {};
        }
    }
    TweenHandle handle{item};
    items_.push_back(std::move(item));
    return handle;
}

namespace {
// The heap's order: the earliest due time on top, then the earliest made.
struct LaterDue {
    template <class W>
    bool operator()(const W& a, const W& b) const {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
};
}  // namespace

void Tweener::wait(ItemPtr item) {
    const double due = item->start;
    const std::uint64_t order = item->order;
    waiting_.push_back({due, order, std::move(item)});
    std::push_heap(waiting_.begin(), waiting_.end(), LaterDue{});
}

TweenHandle Tweener::to(ClipPtr target, double duration, std::vector<PropTarget> props,
                        TweenOptions options) {
    if (!target) return {};  // no clip, nothing to move and nothing to complete
    auto item = std::make_shared<detail::PropTween>();
    detail::setTiming(*item, duration, options);
    item->target = target.get();
    item->clip = std::move(target);
    item->channels.reserve(props.size());
    for (const auto& p : props) item->channels.push_back({p.prop, 0, p.value});
    return add(std::move(item));
}

TweenHandle Tweener::glowTo(ClipPtr target, double duration, GlowFilter glow,
                            TweenOptions options) {
    if (!target) return {};
    auto item = std::make_shared<detail::GlowTween>();
    detail::setTiming(*item, duration, options);
    item->target = target.get();
    item->clip = std::move(target);
    item->to = glow;
    return add(std::move(item));
}

TweenHandle Tweener::value(std::function<double()> get, std::function<void(double)> set, double to,
                           double duration, TweenOptions options, std::weak_ptr<const void> guard) {
    auto item = std::make_shared<detail::ValueTween>();
    detail::setTiming(*item, duration, options);
    item->get = std::move(get);
    item->set = std::move(set);
    item->to = to;
    // A default-constructed weak pointer shares ownership with nothing: no guard was given.
    const std::weak_ptr<const void> none;
    item->guarded = guard.owner_before(none) || none.owner_before(guard);
    item->guard = std::move(guard);
    return add(std::move(item));
}

TweenHandle Tweener::bezier(ClipPtr target, double duration, Point control, Point end,
                            TweenOptions options) {
    if (!target) return {};
    auto item = std::make_shared<detail::BezierTween>();
    detail::setTiming(*item, duration, options);
    item->target = target.get();
    item->clip = std::move(target);
    item->control = control;
    item->end = end;
    return add(std::move(item));
}

TweenHandle Tweener::through(ClipPtr target, double duration, std::vector<Point> points,
                             TweenOptions options) {
    if (!target) return {};
    auto item = std::make_shared<detail::ThroughTween>();
    detail::setTiming(*item, duration, options);
    item->target = target.get();
    item->clip = std::move(target);
    item->points = std::move(points);
    return add(std::move(item));
}

TweenHandle Tweener::waitCall(double seconds, std::function<void(TweenItem&)> setUp) {
    // Not routed through `add`'s immediate path: even a call after 0 s waits for the next pass,
    // so the caller finishes what it is doing first.
    auto item = std::make_shared<TweenItem>();
    item->clock = &clock_;
    item->owner = this;
    item->order = ++made_;
    item->start = clock_.seconds() + std::max(0.0, seconds);
    item->started = true;
    setUp(*item);
    TweenHandle handle{item};
    wait(std::move(item));
    return handle;
}

TweenHandle Tweener::delayedCall(double seconds, std::function<void()> fn) {
    return waitCall(seconds, [&fn](TweenItem& item) { item.onComplete = std::move(fn); });
}

TweenHandle Tweener::delayedSeries(double first, double every, int count,
                                   std::function<void(int)> fn) {
    if (count <= 0 || !fn) return {};
    // Each call but the last puts the series back for its next: unfinished, `every` later, with
    // the same place in the order. The pass parks it, and the next pass sends it back to wait.
    struct Next {
        TweenItem* item;
        double every;
        int count;
        int index;
        std::shared_ptr<std::function<void(int)>> fn;
        void operator()() {
            const int now = index;
            if (now + 1 < count) {
                item->finished = false;
                item->start += every;
                item->onComplete = Next{item, every, count, now + 1, fn};
            }
            (*fn)(now);
        }
    };
    return waitCall(first, [&](TweenItem& item) {
        item.onComplete =
            Next{&item, every, count, 0, std::make_shared<std::function<void(int)>>(std::move(fn))};
    });
}

void Tweener::killAll() {
    for (auto& item : items_) item->killed = true;
    for (auto& w : waiting_) w.item->killed = true;
    for (auto& item : parked_) item->killed = true;
    for (auto& item : due_) item->killed = true;
    if (!advancing_) {
        items_.clear();
        waiting_.clear();
        parked_.clear();
    } else {
        killed_ = true;
    }
}

void Tweener::killTweensOf(const Clip* target) {
    if (!target) return;
    for (auto& item : items_) {
        if (item->target == target) item->killed = true;
    }
    if (!advancing_) {
        std::erase_if(items_, [](const auto& item) { return !item->active(); });
    }
}

void Tweener::advance() {
    if (advancing_) return;  // a callback driving the tweener again would run items twice
    advancing_ = true;
    struct Done {  // also when a callback throws
        Tweener& t;
        ~Done() {
            t.due_.clear();
            t.advancing_ = false;
        }
    } done{*this};
    runPass(clock_.seconds());
}

void Tweener::runPass(double now) {
    // The delayed calls due now: from the heap, and from those parked while paused once they
    // run again. A call whose time moved on (it was paused and resumed) waits again.
    due_.clear();
    const auto isDue = [now](const TweenItem& item) { return now >= item.start - TimeEpsilon; };
    for (auto& item : parked_) {
        if (!item->active()) {
            item.reset();
        } else if (!item->paused) {
            if (isDue(*item)) {
                due_.push_back(std::move(item));
            } else {
                wait(std::move(item));
            }
        }
    }
    std::erase(parked_, nullptr);
    while (!waiting_.empty() && now >= waiting_.front().due - TimeEpsilon) {
        std::pop_heap(waiting_.begin(), waiting_.end(), LaterDue{});
        ItemPtr item = std::move(waiting_.back().item);
        waiting_.pop_back();
        if (!item->active()) continue;
        if (item->paused) {
            parked_.push_back(std::move(item));
        } else if (isDue(*item)) {
            due_.push_back(std::move(item));
        } else {
            wait(std::move(item));
        }
    }
    std::sort(due_.begin(), due_.end(),
              [](const ItemPtr& a, const ItemPtr& b) { return a->order < b->order; });

    // One pass over the tweens and the due calls together, in the order they were made. Items
    // appended by callbacks lie beyond `count` (or in the heap) and wait for the next pass.
    const std::size_t count = items_.size();
    const std::size_t dueCount = due_.size();
    std::size_t i = 0, j = 0;
    while (i < count || j < dueCount) {
        const bool fromDue = j < dueCount && (i >= count || due_[j]->order < items_[i]->order);
        // The vectors may grow during callbacks; the item itself stays owned by its vector
        // until the compaction below.
        TweenItem* item = fromDue ? due_[j++].get() : items_[i++].get();
        if (!item->active() || item->paused) continue;
        if (item->ownerGone()) {
            item->finished = true;  // quietly: the owner of the value is gone
            continue;
        }
        if (now < item->start - TimeEpsilon) continue;
        if (!item->started) {
            item->started = true;
            item->begin();
            if (!item->active()) continue;
        }
        const double elapsed = now - item->start;
        if (elapsed >= item->duration - TimeEpsilon) {
            item->finish();
            if (item->active()) detail::complete(*item);
        } else {
            const double p = std::max(0.0, elapsed / item->duration);
            item->apply(applyEase(item->ease, p));
        }
    }
    // A due call that a callback paused before it ran waits for its resume.
    for (std::size_t k = 0; k < dueCount; ++k) {
        if (due_[k]->active()) parked_.push_back(std::move(due_[k]));
    }
    std::erase_if(items_, [](const auto& item) { return !item->active(); });
    if (killed_) {
        // As the tweens, the killed calls that still wait are let go at the end of the pass.
        killed_ = false;
        std::erase_if(waiting_, [](const Waiting& w) { return !w.item->active(); });
        std::make_heap(waiting_.begin(), waiting_.end(), LaterDue{});
        std::erase_if(parked_, [](const ItemPtr& item) { return !item->active(); });
    }
}

std::size_t Tweener::activeCount() const {
    const auto active = [](const auto& item) { return item->active(); };
    std::size_t n = static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(), active));
    n += static_cast<std::size_t>(std::count_if(parked_.begin(), parked_.end(), active));
    n += static_cast<std::size_t>(std::count_if(due_.begin(), due_.end(), active));
    for (const Waiting& w : waiting_) n += w.item->active() ? 1 : 0;
    return n;
}

}  // namespace kelvorn

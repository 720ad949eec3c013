// The stage: the pointer's moves, presses and releases with over and out, key presses to the
// focus, and the walk that advances every timeline once a tick.
#include "platform/display.h"

#include <algorithm>

#include "platform/display_internal.h"

namespace kelvorn {

namespace {

bool attachedUnder(const Clip* c, const Clip* root) {
    return detail::rootOf(c) == root;
}

void snapshotTree(Clip& c) {
    c.prevX = c.x;
    c.prevY = c.y;
    for (const auto& child : c.children()) snapshotTree(*child);
}

Event pointerEvent(std::string_view type, double px, double py, bool bubbles, ClipPtr target) {
    Event e;
    e.type = std::string(type);
    e.target = std::move(target);
    e.stageX = px;
    e.stageY = py;
    e.bubbles = bubbles;
    return e;
}

}  // namespace

Stage::Stage() : Clip() {}

void Stage::updateOver(Clip* hit) {
    std::vector<ClipPtr> chain;  // innermost first
    for (Clip* c = hit; c; c = c->parent()) {
        if (ClipPtr p = c->weak_from_this().lock()) chain.push_back(std::move(p));
    }
    std::vector<ClipPtr> left;  // innermost first
    for (const auto& w : overChain_) {
        ClipPtr p = w.lock();
        if (p && std::find(chain.begin(), chain.end(), p) == chain.end()) {
            left.push_back(std::move(p));
        }
    }
    std::vector<ClipPtr> entered;  // outermost first
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const bool wasOver =
            std::any_of(overChain_.begin(), overChain_.end(),
                        [&](const std::weak_ptr<Clip>& w) { return w.lock() == *it; });
        if (!wasOver) entered.push_back(*it);
    }

    over_ = hit ? hit->weak_from_this() : std::weak_ptr<Clip>{};
    overChain_.assign(chain.begin(), chain.end());

    for (const auto& c : left) {
        Event e = pointerEvent(ev::MouseOut, mouseX_, mouseY_, false, c);
        c->dispatch(e);
    }
    for (const auto& c : entered) {
        Event e = pointerEvent(ev::MouseOver, mouseX_, mouseY_, false, c);
        c->dispatch(e);
    }
}

namespace {
// The clip the pointer is over, if it is still alive and on this stage.
Clip* liveOver(const Stage& stage) {
    Clip* over = stage.overClip();
    return over && attachedUnder(over, &stage) ? over : nullptr;
}
}  // namespace

Clip* Stage::pointerMove(double px, double py) {
    mouseX_ = px;
    mouseY_ = py;
    updateOver(hitTest({px, py}));
    return liveOver(*this);
}

Clip* Stage::pointerDown(double px, double py) {
    {
        Clip* hit = pointerMove(px, py);
        ClipPtr target = hit ? hit->weak_from_this().lock() : weak_from_this().lock();
        Clip* at = hit ? hit : this;
        pressed_ = target;
        Event e = pointerEvent(ev::MouseDown, px, py, true, target);
        at->dispatch(e);
    }
    return liveOver(*this);
}

Clip* Stage::pointerUp(double px, double py) {
    {
        Clip* hit = pointerMove(px, py);
        ClipPtr target = hit ? hit->weak_from_this().lock() : weak_from_this().lock();
        Clip* at = hit ? hit : this;
        const ClipPtr pressed = pressed_.lock();
        pressed_.reset();
        Event up = pointerEvent(ev::MouseUp, px, py, true, target);
        at->dispatch(up);
        if (pressed && pressed.get() == at) {
            Event click = pointerEvent(ev::Click, px, py, true, target);
            at->dispatch(click);
        }
    }
    return liveOver(*this);
}

void Stage::keyDown(int keyCode) {
    ClipPtr focus = focus_.lock();
    Clip* at = focus && attachedUnder(focus.get(), this) ? focus.get() : this;
    Event e;
    e.type = std::string(ev::KeyDown);
    e.target = at->weak_from_this().lock();
    e.keyCode = keyCode;
    e.stageX = mouseX_;
    e.stageY = mouseY_;
    e.bubbles = true;
    at->dispatch(e);
}

bool Stage::handCursor() const {
    return std::any_of(overChain_.begin(), overChain_.end(), [](const std::weak_ptr<Clip>& w) {
        const ClipPtr c = w.lock();
        return c && c->buttonMode;
    });
}

void Stage::advanceTimelines() {
    // The stack holds plain pointers, so the walk costs no reference counting, and a tick
    // allocates nothing once the stack has grown. Only a frame script can take clips off and
    // destroy them (nothing else runs during the walk), so before a clip with scripts steps,
    // every clip still waiting on the stack is pinned (held until the walk ends), and so is the
    // stepping clip itself. A clip pushed since the last pin is alive because its parent was
    // when it was pushed. A walk started from inside a script works above this one's part of
    // the stack.
    const std::size_t base = walk_.size();
    const std::size_t pinsBase = pins_.size();
    struct Unwind {  // on the way out, even by an exception from a script
        Stage& s;
        std::size_t base, pinsBase;
        ~Unwind() {
            s.walk_.resize(base);
            s.pins_.erase(s.pins_.begin() + static_cast<std::ptrdiff_t>(pinsBase), s.pins_.end());
            s.pinned_ = std::min(s.pinned_, base);
        }
    } unwind{*this, base, pinsBase};
    const auto pinWaiting = [this] {
        for (std::size_t i = pinned_; i < walk_.size(); ++i) {
            pins_.push_back(walk_[i]->weak_from_this().lock());
        }
        pinned_ = walk_.size();
    };

    if (weak_from_this().expired()) {
        // A stage not owned by a shared pointer: advance it here and start from its children.
        advanceTimeline();
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) walk_.push_back(it->get());
    } else {
        walk_.push_back(this);
    }
    while (walk_.size() > base) {
        Clip* c = walk_.back();
        walk_.pop_back();
        pinned_ = std::min(pinned_, walk_.size());
        // Most clips hold one frame or stand still: their step does nothing, so only a clip that
        // will move on (or run its first frame's script) pays for the check that no script took
        // it off earlier this tick. Below a clip that was taken off, the check still stops the
        // walk at the first clip that would move.
        const bool steps = !c->constructed_ || (c->playing_ && c->totalFrames_ > 1);
        if (steps) {
            if (!attachedUnder(c, this)) continue;  // taken off by a script earlier this tick
            if (!c->scripts_.empty()) {
                pinWaiting();
                pins_.push_back(c->weak_from_this().lock());
            }
            c->advanceTimeline();
        }
        const auto& kids = c->children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) walk_.push_back(it->get());
    }
}

void Stage::snapshotPositions() {
    snapshotTree(*this);
}

}  // namespace kelvorn

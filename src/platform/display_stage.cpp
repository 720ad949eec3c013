// The stage: the pointer's moves, presses and releases with over and out, key presses to the
// focus, and the positions kept for drawing. The walk over the timelines is display_walk.cpp.
#include "platform/display.h"

#include <algorithm>

#include "platform/display_internal.h"

namespace kelvorn {

namespace {

// Turns pointer and key input into events dispatched on the clip tree. A press or release first
// goes through pointerMove, so the hit clip and the over chain are current, and MouseOut and
// MouseOver have been sent, before MouseDown, MouseUp or Click goes out. Listeners can change the
// tree during a dispatch, so clips are remembered between calls as weak pointers, and the pointer
// methods look up the clip under the pointer again before returning it.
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

Stage::Stage() : Clip() {
    stage_ = this;
}

// Compares the chain from the hit clip up to its root with the remembered one and sends events
// only for the difference. Moving from child A to its sibling B under P sends MouseOut to A and
// MouseOver to B, while P gets neither. A null hit gives an empty chain, so the remembered clips
// still alive get MouseOut.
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

    // Stored before any listener runs, so a listener that moves the pointer again compares against
    // the new chain.
    over_ = hit ? hit->weak_from_this() : std::weak_ptr<Clip>{};
    overChain_.assign(chain.begin(), chain.end());

    for (const auto& c : left) {
        Event e = pointerEvent(ev::MouseOut, mouseX_, mouseY_, false, c);
        c->dispatch(e);
    }
    for (const auto& c : entered) {
        // Does not bubble, because each entered ancestor gets an event of its own.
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
        // With nothing hit, the stage itself is the target. The shared pointer also keeps the clip
        // alive while its listeners run.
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
        // Cleared before MouseUp goes out, so one press yields at most one click.
        pressed_.reset();
        Event up = pointerEvent(ev::MouseUp, px, py, true, target);
        at->dispatch(up);
        // Pressing on A and releasing on B sends MouseUp to B but no Click.
        if (pressed && pressed.get() == at) {
            Event click = pointerEvent(ev::Click, px, py, true, target);
            at->dispatch(click);
        }
    }
    return liveOver(*this);
}

void Stage::keyDown(int keyCode) {
    ClipPtr focus = focus_.lock();
    // A focused clip that has left this stage gets no keys; the stage takes them instead.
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
    // One clip with buttonMode anywhere on the chain is enough, so a button's children show the
    // hand too.
    return std::any_of(overChain_.begin(), overChain_.end(), [](const std::weak_ptr<Clip>& w) {
        const ClipPtr c = w.lock();
        return c && c->buttonMode;
    });
}

void Stage::snapshotPositions() {
    snapshotTree(*this);
}

}  // namespace kelvorn

/*
 * Keeps the clip tree, maps points through it, steps frame timelines, delivers events and turns
 * pointer and key input into them. Parents own children by shared pointer, while a child holds a
 * raw parent pointer that linking, unlinking and the destructor keep current. Pointer input runs
 * through hitTest, then updateOver for over and out events, then dispatch for presses and
 * releases. Timelines move by the stage's walk or by go-to calls, and both run scripts through
 * runFrameScript. Listeners and scripts may change the tree in mid-call, so the code around them
 * works on copies and holds clips alive.
 */
#include "platform/display.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kelvorn {

namespace {

// Listener ids are unique over all clips, so an id handed to the wrong clip removes nothing.
ListenerId nextListenerId = 0;

struct Turn {
    double cos = 1;
    double sin = 0;
};

Turn turnOf(double degrees) {
    // An unrotated clip skips the trigonometry and gets exactly cos 1 and sin 0.
    if (degrees == 0) return {};
    const double rad = degrees * std::numbers::pi / 180.0;
    return {std::cos(rad), std::sin(rad)};
}

// From the clip's own coordinates to its parent's: translate * rotate * scale.
Point toParent(const Clip& c, Point p) {
    const double sx = p.x * c.scaleX;
    const double sy = p.y * c.scaleY;
    const Turn t = turnOf(c.rotation);
    return {c.x + t.cos * sx - t.sin * sy, c.y + t.sin * sx + t.cos * sy};
}

// From the parent's coordinates to the clip's own. False when the clip is scaled flat, so no
// parent point maps into it.
bool fromParent(const Clip& c, double px, double py, double& lx, double& ly) {
    // A zero scale would be a divisor below; lx and ly are left untouched in that case.
    if (c.scaleX == 0 || c.scaleY == 0) return false;
    const double dx = px - c.x;
    const double dy = py - c.y;
    const Turn t = turnOf(c.rotation);
    // Undoes toParent in reverse order: translation, then rotation, then scale. For an unrotated
    // clip with x = 10 and scaleX = 2, a parent x of 30 becomes (30 - 10) / 2 = 10.
    lx = (t.cos * dx + t.sin * dy) / c.scaleX;
    ly = (-t.sin * dx + t.cos * dy) / c.scaleY;
    return true;
}

const Clip* rootOf(const Clip* c) {
    while (c->parent()) c = c->parent();
    return c;
}

bool attachedUnder(const Clip* c, const Clip* root) {
    return rootOf(c) == root;
}

// The search starts at c itself, so a clip counts as its own ancestor. addChildAt relies on this
// to refuse a cycle, which would make every walk up the parents endless.
bool isSelfOrAncestor(const Clip* candidate, const Clip* c) {
    for (; c; c = c->parent()) {
        if (c == candidate) return true;
    }
    return false;
}

void snapshotTree(Clip& c) {
    c.prevX = c.x;
    c.prevY = c.y;
    for (const auto& child : c.children()) snapshotTree(*child);
}

// Only sets flags and runs no scripts, so the child lists cannot change during the recursion.
void setPlayingBelow(Clip& c, bool playing) {
    for (const auto& child : c.children()) {
        if (playing) {
            child->play();
        } else {
            child->stop();
        }
        setPlayingBelow(*child, playing);
    }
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

bool HitShape::contains(double lx, double ly) const {
    switch (kind) {
        case Kind::Rect:
            // The half-open ranges give a shared edge to one rect only: with x = 0 and w = 10, lx
            // = 10 misses here but hits a neighbour that starts at 10.
            return w > 0 && h > 0 && lx >= x && lx < x + w && ly >= y && ly < y + h;
        case Kind::Circle: {
            const double dx = lx - x;
            const double dy = ly - y;
            return r > 0 && dx * dx + dy * dy <= r * r;
        }
        case Kind::None:
            break;
    }
    return false;
}

// --- tree ----------------------------------------------------------------------------------------

Clip::Clip(std::string clipName, std::string artName, int frames)
    : name(std::move(clipName)), art(std::move(artName)), totalFrames_(std::max(1, frames)) {}

// Children may outlive this clip through other shared pointers, and their raw parent pointer would
// dangle if it were not cleared.
Clip::~Clip() {
    for (const auto& child : children_) child->parent_ = nullptr;
}

void Clip::setParent(Clip* p) {
    parent_ = p;
}

ClipPtr Clip::addChild(ClipPtr child) {
    // The index is past the end on purpose, as addChildAt clamps it after any unlinking. Re-adding
    // one of three children asks for 4, finds two left, and lands at 2, the top.
    return addChildAt(std::move(child), numChildren() + 1);
}

ClipPtr Clip::addChildAt(ClipPtr child, int index) {
    // A refused child is handed back unchanged, so the return value does not tell whether it was
    // added.
    if (!child || isSelfOrAncestor(child.get(), this)) return child;
    // Must be read before the unlink below, after which the child has no stage and a move within
    // one stage would look like an arrival.
    const Stage* before = child->stage();
    // Unlinking comes first, so the index counts positions in the list without the child. With
    // children A, B, C, moving A to index 1 gives B, A, C.
    if (Clip* old = child->parent_) old->removeChild(child.get());
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, numChildren()));
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), child);
    child->setParent(this);
    // The child is already linked when its handlers run, so they can look up its parent, siblings
    // and stage.
    if (const Stage* now = stage(); now && now != before) child->notifyAddedToStage();
    return child;
}

void Clip::removeChild(Clip* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const ClipPtr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    ClipPtr keep = std::move(*it);  // the child may die here only after it is unlinked
    children_.erase(it);
    keep->setParent(nullptr);
}

// The parent may hold the last reference, in which case this clip is destroyed before the call
// returns; a caller that goes on using it must hold its own pointer.
void Clip::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

int Clip::childIndex(const Clip* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

Clip* Clip::getChildByName(std::string_view childName) const {
    for (const auto& c : children_) {
        if (c->name == childName) return c.get();
    }
    return nullptr;
}

// Same search as getChildByName, but the result shares ownership and so keeps the clip alive after
// it leaves the tree.
ClipPtr Clip::childPtr(std::string_view childName) const {
    for (const auto& c : children_) {
        if (c->name == childName) return c;
    }
    return nullptr;
}

Clip* Clip::find(std::string_view dottedPath) const {
    if (dottedPath.empty()) return nullptr;
    const Clip* at = this;
    while (true) {
        const auto dot = dottedPath.find('.');
        // Without a dot, substr takes all that is left. For "onlyWnd.lvl" the dot is at 7, the
        // step is "onlyWnd", and removing 8 characters leaves "lvl".
        const std::string_view step = dottedPath.substr(0, dot);
        // Catches a doubled dot and a leading or trailing one, as each leaves an empty step.
        if (step.empty()) return nullptr;
        at = at->getChildByName(step);
        if (!at) return nullptr;
        if (dot == std::string_view::npos) return const_cast<Clip*>(at);
        dottedPath.remove_prefix(dot + 1);
    }
}

Stage* Clip::stage() const {
    // The cast gives null when the topmost clip is an ordinary one, which is how a detached
    // subtree is told from one on a stage.
    return dynamic_cast<Stage*>(const_cast<Clip*>(rootOf(this)));
}

std::string Clip::path() const {
    std::vector<const std::string*> names;
    for (const Clip* c = this; c; c = c->parent_) {
        // A stage at the root adds no step, so where clips are named and sibling names are
        // distinct, the result can be passed to find() on that stage.
        if (!c->parent_ && dynamic_cast<const Stage*>(c)) break;
        if (!c->name.empty()) names.push_back(&c->name);
    }
    std::string out;
    // Names were gathered from this clip upwards, so they are joined in reverse.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += '.';
        out += **it;
    }
    return out;
}

void Clip::notifyAddedToStage() {
    // A handler may drop the last outside reference to this clip, whose members are still read
    // after the handlers return.
    ClipPtr keep = weak_from_this().lock();
    // Children added by the handlers below are told by their own addChild; take the list first.
    const std::vector<ClipPtr> kids = children_;
    emit(ev::AddedToStage);
    onAddedToStage();
    for (const auto& kid : kids) {
        // A handler may have moved this kid elsewhere or taken the whole clip off the stage;
        // either way the news no longer holds for it.
        if (kid->parent_ == this && stage()) kid->notifyAddedToStage();
    }
}

// --- timeline ------------------------------------------------------------------------------------

void Clip::setTotalFrames(int n) {
    totalFrames_ = std::max(1, n);
    // Shrinking pulls the playhead back without running a script: at frame 8 of 10, setting 5
    // frames leaves it on frame 5 in silence.
    currentFrame_ = std::min(currentFrame_, totalFrames_);
}

std::optional<std::string> Clip::currentLabel() const {
    for (const auto& [frame, label] : labels_) {
        if (frame == currentFrame_) return label;
    }
    return std::nullopt;
}

void Clip::setLabel(int frame, std::string label) {
    for (auto& [f, l] : labels_) {
        if (f == frame) {
            l = std::move(label);
            return;
        }
    }
    labels_.emplace_back(frame, std::move(label));
}

// Frames count from 1, so 0 can stand for an unknown label. If two frames carry the same label,
// the one labelled first is found.
int Clip::frameOfLabel(std::string_view label) const {
    for (const auto& [frame, l] : labels_) {
        if (l == label) return frame;
    }
    return 0;
}

void Clip::setFrameScript(int frame, std::function<void(Clip&)> script) {
    auto it = std::find_if(scripts_.begin(), scripts_.end(),
                           [frame](const auto& s) { return s.first == frame; });
    if (!script) {
        if (it != scripts_.end()) scripts_.erase(it);
        return;
    }
    if (it != scripts_.end()) {
        it->second = std::move(script);
    } else {
        scripts_.emplace_back(frame, std::move(script));
    }
}

void Clip::runFrameScript() {
    for (const auto& [frame, script] : scripts_) {
        if (frame != currentFrame_) continue;
        // The script may replace itself or drop the last reference to this clip: run a copy
        // and keep the clip alive until it returns.
        ClipPtr keep = weak_from_this().lock();
        auto run = script;
        run(*this);
        // The loop must end here, because the script may have changed scripts_ and left the
        // iterators invalid.
        return;
    }
}

void Clip::play() {
    playing_ = true;
}
void Clip::stop() {
    playing_ = false;
}

namespace {
int clampFrame(int frame, int total) {
    return std::clamp(frame, 1, total);
}
}  // namespace

void Clip::gotoAndStop(int frame) {
    playing_ = false;
    const int target = clampFrame(frame, totalFrames_);
    // Worked out before currentFrame_ is overwritten. On a new clip gotoAndStop(1) runs the script
    // of frame 1; a second call finds the playhead already there and runs nothing.
    const bool arrives = target != currentFrame_ || !constructed_;
    currentFrame_ = target;
    // Set before the script runs, so a script that sends the clip to its own frame does not start
    // itself again.
    constructed_ = true;
    if (arrives) runFrameScript();
}

void Clip::gotoAndPlay(int frame) {
    // Set before the script runs, so a stop() inside the target frame's script has the last word.
    playing_ = true;
    const int target = clampFrame(frame, totalFrames_);
    const bool arrives = target != currentFrame_ || !constructed_;
    currentFrame_ = target;
    constructed_ = true;
    if (arrives) runFrameScript();
}

void Clip::gotoAndStop(std::string_view label) {
    // An unknown label leaves the play state alone too, not just the frame.
    if (const int f = frameOfLabel(label); f > 0) gotoAndStop(f);
}

void Clip::gotoAndPlay(std::string_view label) {
    if (const int f = frameOfLabel(label); f > 0) gotoAndPlay(f);
}

void Clip::nextFrame() {
    // On the last frame the target is the current frame, so a clip that has had its first run
    // stops without running the script again.
    gotoAndStop(std::min(currentFrame_ + 1, totalFrames_));
}
void Clip::prevFrame() {
    gotoAndStop(std::max(currentFrame_ - 1, 1));
}

void Clip::advanceTimeline() {
    // The first tick is spent on frame 1's script, so frame 1 lasts a full tick: a playing clip of
    // three frames shows 1, 2, 3, 1 over four ticks.
    if (!constructed_) {
        constructed_ = true;
        runFrameScript();
        return;
    }
    // Without the frame count test, a clip of one frame would wrap from 1 to 1 and run its script
    // on every tick.
    if (!playing_ || totalFrames_ <= 1) return;
    currentFrame_ = currentFrame_ >= totalFrames_ ? 1 : currentFrame_ + 1;
    runFrameScript();
}

void Clip::stopAllChildren() {
    setPlayingBelow(*this, false);
}
void Clip::playAllChildren() {
    setPlayingBelow(*this, true);
}

// --- events --------------------------------------------------------------------------------------

ListenerId Clip::on(std::string_view type, Listener listener) {
    if (!listener) return 0;
    // Incremented before use, so ids start at 1 and off(0) matches nothing.
    const ListenerId id = ++nextListenerId;
    // The callable is held by shared pointer so that the copy taken in dispatch keeps it alive
    // when a listener removes itself while running.
    listeners_.push_back({id, std::string(type), std::make_shared<Listener>(std::move(listener))});
    return id;
}

void Clip::off(ListenerId id) {
    std::erase_if(listeners_, [id](const ListenerEntry& e) { return e.id == id; });
}

void Clip::offAll(std::string_view type) {
    std::erase_if(listeners_, [type](const ListenerEntry& e) { return e.type == type; });
}

bool Clip::hasListener(std::string_view type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [type](const ListenerEntry& e) { return e.type == type; });
}

void Clip::dispatch(Event& event) {
    // Stays null if no shared pointer owns this clip; the listeners still run.
    if (!event.target) event.target = weak_from_this().lock();

    // Runs one clip's listeners of the type over a snapshot; a listener taken off meanwhile is
    // skipped, one put on meanwhile waits for the next event.
    auto deliver = [&event](Clip& c) {
        if (!c.hasListener(event.type)) return;
        std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> due;
        for (const auto& e : c.listeners_) {
            if (e.type == event.type) due.emplace_back(e.id, e.fn);
        }
        event.currentTarget = &c;
        for (const auto& [id, fn] : due) {
            const bool stillOn =
                std::any_of(c.listeners_.begin(), c.listeners_.end(),
                            [id = id](const ListenerEntry& e) { return e.id == id; });
            if (stillOn) (*fn)(event);
        }
    };

    // With a single clip to serve, the list of ancestors need not be built; a root clip takes this
    // way even for a bubbling event.
    if (!event.bubbles || !parent_) {
        ClipPtr keep = weak_from_this().lock();
        deliver(*this);
        event.currentTarget = nullptr;
        return;
    }

    // The way up is fixed before any listener runs, and every clip on it is kept alive, so a
    // listener that removes clips does not cut the event off from the clips it started under.
    std::vector<std::pair<Clip*, ClipPtr>> way;
    for (Clip* c = this; c; c = c->parent_) way.emplace_back(c, c->weak_from_this().lock());
    for (const auto& [c, keep] : way) {
        deliver(*c);
        if (event.propagationStopped) break;
    }
    event.currentTarget = nullptr;
}

void Clip::emit(std::string_view type) {
    // Leaves before the event and its string are built, so a signal nobody listens to costs one
    // scan.
    if (!hasListener(type)) return;
    Event e;
    e.type = std::string(type);
    dispatch(e);
}

// --- geometry ------------------------------------------------------------------------------------

Point Clip::localToGlobal(Point p) const {
    // Applies the innermost transform first, up to and including the root's own. A point at 0 in a
    // clip at x = 5, under a root at x = 100 with scaleX 2, goes to 5 and then to 110.
    for (const Clip* c = this; c; c = c->parent_) p = toParent(*c, p);
    return p;
}

Point Clip::globalToLocal(Point p) const {
    // Outer transforms must be undone before inner ones, so the recursion goes up to the root
    // first. NaN from a flat ancestor carries through to the result.
    const Point outer = parent_ ? parent_->globalToLocal(p) : p;
    Point local;
    if (!fromParent(*this, outer.x, outer.y, local.x, local.y)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    return local;
}

Clip* Clip::hitTest(Point stagePoint) {
    // NaN coordinates fail every comparison in HitShape::contains, so a clip that is flat or lies
    // under a flat one is not hit.
    const Point local = globalToLocal(stagePoint);
    return hitTestLocal(local.x, local.y, true);
}

// With `parentAllowsSelf` false the clip is inside a clip whose children do not take the
// pointer: then any visible shape of the subtree counts, whatever its mouse flags, and the result
// only says whether something was hit.
Clip* Clip::hitTestLocal(double lx, double ly, bool parentAllowsSelf) {
    if (!visible) return nullptr;
    if (!parentAllowsSelf) {
        if (hitArea.contains(lx, ly)) return this;
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
            double cx = 0, cy = 0;
            if (fromParent(**it, lx, ly, cx, cy) && (*it)->hitTestLocal(cx, cy, false)) {
                // This is the direct child on the way to the shape, not the clip that owns the
                // shape; callers in this mode only test it for null.
                return it->get();
            }
        }
        return nullptr;
    }
    if (!mouseChildren) {
        if (!mouseEnabled) return nullptr;
        // The subtree acts as one target: with the pointer over a label inside a button that has
        // mouseChildren false, the button is returned.
        return hitTestLocal(lx, ly, false) ? this : nullptr;
    }
    // Runs from last to first because the last child is drawn on top.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        double cx = 0, cy = 0;
        if (!fromParent(**it, lx, ly, cx, cy)) continue;
        if (Clip* hit = (*it)->hitTestLocal(cx, cy, true)) return hit;
    }
    if (mouseEnabled && hitArea.contains(lx, ly)) return this;
    return nullptr;
}

// --- stage ---------------------------------------------------------------------------------------

Stage::Stage() : Clip() {}

// Compares the chain from the hit clip up to the root with the one remembered from the previous
// call. Moving from one button to its sibling in the same panel sends an out to the first and an
// over to the second, while the panel and the stage, present in both chains, get nothing.
void Stage::updateOver(Clip* hit) {
    std::vector<ClipPtr> chain;  // innermost first
    for (Clip* c = hit; c; c = c->parent()) {
        if (ClipPtr p = c->weak_from_this().lock()) chain.push_back(std::move(p));
    }
    std::vector<ClipPtr> left;  // innermost first
    for (const auto& w : overChain_) {
        ClipPtr p = w.lock();
        // A clip that died since the last call locks to null and gets no out event.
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

    // The new state is stored before any event goes out, so a handler that asks the stage or feeds
    // it more input sees the new chain. The local lists keep the clips alive meanwhile.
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
    // Being alive is not enough: a clip taken off the tree may still be held elsewhere, so its
    // root is checked as well.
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
        // With nothing hit, the stage itself is the target. This pointer also keeps the clip
        // behind the raw `at` alive through the dispatch.
        ClipPtr target = hit ? hit->weak_from_this().lock() : weak_from_this().lock();
        Clip* at = hit ? hit : this;
        // Kept weakly, so a pending press does not hold a removed clip alive.
        pressed_ = target;
        Event e = pointerEvent(ev::MouseDown, px, py, true, target);
        at->dispatch(e);
    }
    // Asked again after the handlers have run, since they may have removed the clip that was hit.
    return liveOver(*this);
}

Clip* Stage::pointerUp(double px, double py) {
    {
        Clip* hit = pointerMove(px, py);
        ClipPtr target = hit ? hit->weak_from_this().lock() : weak_from_this().lock();
        Clip* at = hit ? hit : this;
        const ClipPtr pressed = pressed_.lock();
        // Cleared before the events go out, so one press gives at most one click and a press made
        // by a handler is not wiped.
        pressed_.reset();
        Event up = pointerEvent(ev::MouseUp, px, py, true, target);
        at->dispatch(up);
        // Pressing on one clip and releasing on another gives no click. When both miss every clip,
        // the stage is the target twice and gets the click.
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
    // A key event carries the position from the latest pointer input.
    e.stageX = mouseX_;
    e.stageY = mouseY_;
    e.bubbles = true;
    at->dispatch(e);
}

// Reads the chain as the last pointer input left it; changes to the tree show up at the next one.
bool Stage::handCursor() const {
    return std::any_of(overChain_.begin(), overChain_.end(), [](const std::weak_ptr<Clip>& w) {
        const ClipPtr c = w.lock();
        return c && c->buttonMode;
    });
}

void Stage::advanceTimelines() {
    // One stack shared by the whole walk (and by a walk started from inside a script, which
    // works above this one's base), so a tick allocates nothing once it has grown.
    const std::size_t base = walk_.size();
    ClipPtr root = weak_from_this().lock();
    if (root) {
        walk_.push_back(std::move(root));
    } else {
        // A stage not owned by a shared pointer: advance it here and start from its children.
        advanceTimeline();
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) walk_.push_back(*it);
    }
    // Stopping at base leaves the entries of an outer walk in place when a script starts a walk of
    // its own.
    while (walk_.size() > base) {
        // Moving the pointer out of the stack keeps the clip alive while its script runs, even if
        // the script removes it.
        ClipPtr c = std::move(walk_.back());
        walk_.pop_back();
        if (!attachedUnder(c.get(), this)) continue;  // taken off by a script earlier this tick
        c->advanceTimeline();
        // Read after the clip's own script has run, so children that script added are advanced in
        // the same walk, while those added to a clip already passed wait for the next.
        const auto& kids = c->children_;
        // Pushed in reverse so that the bottom child comes off first: for children A and B, A and
        // its whole subtree are advanced before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) walk_.push_back(*it);
    }
}

// Has to run before the tick moves anything; afterwards prevX would equal x and there would be
// nothing to interpolate.
void Stage::snapshotPositions() {
    snapshotTree(*this);
}

}  // namespace kelvorn

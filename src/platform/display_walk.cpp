// The walk that advances the timelines once a tick, and what it keeps in every clip to visit only
// the clips that need it: each clip counts the clips below it that the walk must visit and lists
// its children that have any, in child order; a clip that plays without scripts counts walks
// instead of being stepped.
//
// The step-by-step walk (walkEagerly) is the definition: it visits every clip from the stage
// down, parents before children, bottom to top, over the children as they were when their parent
// was visited. The lazy walk gives the same outcome as long as the scripts it runs touch only
// their own clip's timeline or take their own clip off. Anything else that a script does to the
// stage's clips (another clip's timeline, reading a lazy clip's frame, adding, moving or removing
// another clip) first converts the walk: every frame is worked out as the step-by-step walk
// would have it at that moment (the clips it has passed have stepped, the others not yet), its
// stack of clips still to visit is rebuilt from the tree, and the rest of the walk steps every
// clip. At its end the clips that play freely start counting walks again.
#include <algorithm>
#include <limits>

#include "platform/display.h"
#include "platform/display_internal.h"

namespace kelvorn {

namespace {

// Gaps between the order keys of neighbouring children, so that a child put between two others
// usually finds a key without renumbering them.
constexpr std::uint64_t KeyGap = std::uint64_t{1} << 20;

}  // namespace

// --- lazy frames ---------------------------------------------------------------------------------

bool Clip::stepRunsScript() const {
    if (scripts_.empty()) return false;
    int frame = currentFrame_;
    if (constructed_) {
        if (!playing_ || totalFrames_ <= 1) return false;
        frame = currentFrame_ >= totalFrames_ ? 1 : currentFrame_ + 1;
    }
    return std::any_of(scripts_.begin(), scripts_.end(),
                       [frame](const auto& s) { return s.first == frame; });
}

int Clip::lazyFrameAt(std::uint64_t walks) const {
    const auto total = static_cast<std::uint64_t>(totalFrames_);
    const std::uint64_t steps = (walks - anchorWalk_) % total;
    return static_cast<int>((static_cast<std::uint64_t>(anchorFrame_ - 1) + steps) % total) + 1;
}

int Clip::lazyFrame() const {
    Stage* s = stage_;
    // A script of a lazy walk reading another clip's lazy frame: the walk must know how far it
    // has come.
    if (s->lazyWalking_ && this != s->stepping_) s->convertWalk();
    return lazy_ ? lazyFrameAt(s->walks_) : currentFrame_;
}

std::uint64_t Clip::stepsToScript() const {
    std::uint64_t best = std::numeric_limits<std::uint64_t>::max();
    for (const auto& script : scripts_) {
        const int frame = script.first;
        if (frame < 1 || frame > totalFrames_) continue;
        const int d = ((frame - currentFrame_) % totalFrames_ + totalFrames_) % totalFrames_;
        best = std::min<std::uint64_t>(best, static_cast<std::uint64_t>(d == 0 ? totalFrames_ : d));
    }
    return best;
}

void Clip::makeLazy(Stage& s) {
    // A clip with scripts must be found again to be woken: only one held by a shared pointer.
    if (!scripts_.empty() && weak_from_this().expired()) return;
    const bool neededVisit = needsVisit();
    lazy_ = true;
    anchorFrame_ = currentFrame_;
    anchorWalk_ = s.walks_;  // it has had its step of any walk under way
    dueWalk_ = 0;
    if (!scripts_.empty()) {
        const std::uint64_t steps = stepsToScript();
        if (steps != std::numeric_limits<std::uint64_t>::max()) {
            dueWalk_ = s.walks_ + steps;
            s.dues_.push_back({dueWalk_, weak_from_this()});
            std::push_heap(
                s.dues_.begin(), s.dues_.end(),
                [](const Stage::Due& a, const Stage::Due& b) { return a.walk > b.walk; });
        }
    }
    if (neededVisit && !needsVisit()) addVisits(-1);
}

void Clip::unlazy(int frame) {
    const bool neededVisit = needsVisit();
    currentFrame_ = frame;
    lazy_ = false;
    dueWalk_ = 0;
    if (!neededVisit && needsVisit()) addVisits(1);
}

void Clip::guardTimeline(bool playing, int total, bool scripted, bool constructed) {
    Stage* s = stage_;
    if (s == nullptr) return;  // off the stage nothing is lazy and no walk looks
    if (s->lazyWalking_ && this != s->stepping_) {
        // Another clip than the stepping one: harmless while it stands still afterwards, or
        // still waits for its first frame (the walk visits it anyway); else the walk converts.
        (void)scripted;
        if (lazy_ || (constructed && playing && total > 1) || (!constructed && !needsVisit())) {
            s->convertWalk();
        }
    }
    if (lazy_) unlazy(lazyFrameAt(s->walks_));
}

void Clip::settleTimeline(bool neededVisit, bool mayGoLazy) {
    const bool needs = needsVisit();
    if (needs != neededVisit) addVisits(needs ? 1 : -1);
    if (mayGoLazy && !lazy_ && stage_ != nullptr && stage_->lazyAllowed() && mayBeLazy()) {
        makeLazy(*stage_);
    }
}

// --- counts and lists ----------------------------------------------------------------------------

void Clip::addVisits(int delta) {
    for (Clip* c = this; c != nullptr && delta != 0; c = c->parent_) {
        const bool had = c->visits_ > 0;
        c->visits_ += delta;
        const bool has = c->visits_ > 0;
        if (had != has && c->parent_ != nullptr) {
            if (has) {
                c->parent_->listActive(*c);
            } else {
                c->parent_->unlistActive(*c);
            }
        }
    }
}

// The list of active children is kept in no order (a child comes on at the end and goes by
// giving its place to the last), and sorted by key when the walk takes it: waking a clip in
// the middle of a crowd costs nothing more than at the end.
void Clip::listActive(Clip& child) {
    if (child.activeSlot_ >= 0) return;
    if (!activeKids_.empty() && activeKids_.back().key > child.orderKey_) activeSorted_ = false;
    child.activeSlot_ = static_cast<int>(activeKids_.size());
    activeKids_.push_back({child.orderKey_, &child});
}

void Clip::unlistActive(Clip& child) {
    const int slot = child.activeSlot_;
    if (slot < 0) return;
    child.activeSlot_ = -1;
    const auto at = static_cast<std::size_t>(slot);
    if (at + 1 != activeKids_.size()) {
        activeKids_[at] = activeKids_.back();
        activeKids_[at].clip->activeSlot_ = slot;
        activeSorted_ = false;
    }
    activeKids_.pop_back();
}

void Clip::sortActive() {
    std::sort(activeKids_.begin(), activeKids_.end(),
              [](const ActiveKid& a, const ActiveKid& b) { return a.key < b.key; });
    for (std::size_t i = 0; i < activeKids_.size(); ++i) {
        activeKids_[i].clip->activeSlot_ = static_cast<int>(i);
    }
    activeSorted_ = true;
}

void Clip::relistActive() {
    activeKids_.clear();
    activeSorted_ = true;
    for (const auto& c : children_) {
        if (!c || c->parent_ != this) continue;
        c->activeSlot_ = -1;
        if (c->visits_ > 0) {
            c->activeSlot_ = static_cast<int>(activeKids_.size());
            activeKids_.push_back({c->orderKey_, c.get()});
        }
    }
}

void Clip::keyChild(std::size_t at) {
    Clip& c = *children_[at];
    const std::uint64_t before = at > 0 ? childKeys_[at - 1] : 0;
    if (at + 1 == children_.size()) {
        c.orderKey_ = childKeys_[at] = before + KeyGap;
        return;
    }
    const std::uint64_t after = childKeys_[at + 1];
    if (after - before >= 2) {
        c.orderKey_ = childKeys_[at] = before + (after - before) / 2;
        return;
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        childKeys_[i] = (static_cast<std::uint64_t>(i) + 1) * KeyGap;
        if (children_[i]) children_[i]->orderKey_ = childKeys_[i];
    }
    relistActive();
}

void Clip::linkChild(Clip& child, std::size_t at) {
    // The subtree settles on its stage first (going lazy changes its counts), then its counts
    // join this clip's.
    if (child.stage_ != stage_) {
        enterStage(child, stage_, stage_ != nullptr && stage_->lazyAllowed());
    }
    child.parent_ = this;
    keyChild(at);
    if (child.visits_ > 0) {
        listActive(child);
        addVisits(child.visits_);
    }
}

void Clip::unlinkChild(Clip& child) {
    if (Stage* s = stage_; s != nullptr && s->lazyWalking_) {
        if (&child == s->stepping_) {
            // The stepping clip takes itself off: the walk goes on lazily and remembers where
            // the clip stood (its next sibling is the first with a greater key).
            s->steppedFrom_ = this;
            s->steppedKey_ = child.orderKey_;
        } else {
            s->convertWalk();
        }
    }
    if (child.visits_ > 0) {
        unlistActive(child);
        addVisits(-child.visits_);
    }
    child.parent_ = nullptr;
    if (child.stage_ != nullptr) {
        const Stage& s = *child.stage_;
        leaveStage(child, s.walks_, s.lazyWalking_);
    }
}

void Clip::enterStage(Clip& c, Stage* s, bool lazyAllowed) {
    c.stage_ = s;
    if (lazyAllowed && !c.lazy_ && c.mayBeLazy()) c.makeLazy(*s);
    for (const auto& child : c.children_) {
        if (child && child->parent_ == &c) enterStage(*child, s, lazyAllowed);
    }
}

void Clip::leaveStage(Clip& c, std::uint64_t walks, bool unreached) {
    if (c.lazy_) {
        c.unlazy(c.lazyFrameAt(unreached && c.anchorWalk_ < walks ? walks - 1 : walks));
    }
    c.stage_ = nullptr;
    for (const auto& child : c.children_) {
        if (child && child->parent_ == &c) leaveStage(*child, walks, unreached);
    }
}

// --- the stage's walk ----------------------------------------------------------------------------

Stage::~Stage() {
    // The clips may outlive the stage: they leave it with their frames worked out.
    for (const auto& child : children_) {
        if (child && child->parent_ == this) leaveStage(*child, walks_, false);
    }
}

void Stage::setLazyTimelines(bool lazy) {
    if (lazy == lazyTimelines_) return;
    if (!lazy) materializeAll();
    lazyTimelines_ = lazy;
    if (lazy) reanchorAll();
}

void Stage::materializeAll() {
    std::vector<Clip*> todo{this};
    while (!todo.empty()) {
        Clip* c = todo.back();
        todo.pop_back();
        if (c->lazy_) c->unlazy(c->lazyFrameAt(walks_));
        for (const auto& child : c->children_) {
            if (child && child->parent_ == c) todo.push_back(child.get());
        }
    }
    dues_.clear();
}

void Stage::reanchorAll() {
    std::vector<Clip*> todo{this};
    while (!todo.empty()) {
        Clip* c = todo.back();
        todo.pop_back();
        if (!c->lazy_ && c->mayBeLazy()) c->makeLazy(*this);
        for (const auto& child : c->children_) {
            if (child && child->parent_ == c) todo.push_back(child.get());
        }
    }
}

void Stage::dropStaleKidsOf(Clip& parent) {
    for (auto& [from, child] : stale_) {
        if (from != &parent) continue;
        const std::size_t slot = parent.slotOf(child);
        if (slot != Clip::NoSlot) {
            parent.children_[slot].reset();  // the walk's pins still hold it until the walk ends
            ++parent.holes_;
        }
        --parent.staleKids_;
        from = nullptr;
    }
    std::erase_if(stale_, [](const auto& entry) { return entry.first == nullptr; });
}

void Stage::dropAllStaleKids() {
    while (!stale_.empty()) dropStaleKidsOf(*stale_.front().first);
}

void Stage::wakeDue() {
    const auto later = [](const Due& a, const Due& b) { return a.walk > b.walk; };
    while (!dues_.empty() && dues_.front().walk <= walks_) {
        std::pop_heap(dues_.begin(), dues_.end(), later);
        const Due due = std::move(dues_.back());
        dues_.pop_back();
        const ClipPtr c = due.clip.lock();
        // Only the clip as it was put to sleep: anything done to it since woke it already.
        if (!c || c->stage_ != this || !c->lazy_ || c->dueWalk_ != due.walk) continue;
        // It stands where the last walk left it, and this walk's step runs its script.
        c->unlazy(c->lazyFrameAt(walks_ - 1));
    }
}

void Stage::convertWalk() {
    if (!lazyWalking_) return;
    dropAllStaleKids();
    lazyWalking_ = false;
    converted_ = true;
    ++conversions_;

    // Where the walk stands: on the stepping clip, or where it stood before it took itself off.
    Clip* at = stepping_;
    const bool onStage = at != nullptr && at->stage_ == this;
    Clip* steppedBefore = nullptr;  // the stepping clip's next sibling when it took itself off
    if (!onStage && steppedFrom_ != nullptr) {
        for (const auto& c : steppedFrom_->children_) {
            if (c && c->orderKey_ > steppedKey_) {
                steppedBefore = c.get();
                break;
            }
        }
    }

    // Every lazy frame as the step-by-step walk has it now: the clips before that place in the
    // walk's order have had this walk's step, the stepping clip's subtree and the rest not yet.
    bool passed = onStage && at == this;
    const auto visit = [&](auto&& self, Clip& c) -> void {
        if (onStage && &c == at) passed = true;
        if (c.lazy_) {
            const bool stepped = !passed || c.anchorWalk_ == walks_;
            c.unlazy(c.lazyFrameAt(stepped ? walks_ : walks_ - 1));
        }
        for (const auto& child : c.children_) {
            if (!child) continue;
            if (!onStage && &c == steppedFrom_ && child.get() == steppedBefore) passed = true;
            self(self, *child);
        }
        if (!onStage && &c == steppedFrom_ && steppedBefore == nullptr) passed = true;
    };
    visit(visit, *this);

    // The step-by-step walk's stack: on each level of the way down to that place, the children
    // after it, the nearest on top.
    walk_.resize(walkBase_);
    pinned_ = std::min(pinned_, walk_.size());
    std::vector<Clip*> way;
    Clip* last = nullptr;  // the first child not yet passed on the deepest level, or null
    if (onStage) {
        for (Clip* c = at; c != nullptr; c = c->parent_) way.push_back(c);
    } else if (steppedFrom_ != nullptr && steppedFrom_->stage_ == this) {
        for (Clip* c = steppedFrom_; c != nullptr; c = c->parent_) way.push_back(c);
        last = steppedBefore;
    }
    std::reverse(way.begin(), way.end());  // the stage first
    for (std::size_t level = 0; level < way.size(); ++level) {
        const Clip& parent = *way[level];
        parent.tidyChildren();
        const auto& kids = parent.children_;
        std::size_t from = kids.size();
        if (level + 1 < way.size()) {
            from = parent.slotOf(way[level + 1]) + 1;
        } else if (!onStage && last != nullptr) {
            const std::size_t i = parent.slotOf(last);
            from = i != Clip::NoSlot ? i : kids.size();
        }
        for (std::size_t k = kids.size(); k > from; --k) walk_.push_back(kids[k - 1].get());
    }
    // The stepping clip's script is still running and may drop any of them: hold them all.
    for (std::size_t i = pinned_; i < walk_.size(); ++i) {
        pins_.push_back(walk_[i]->weak_from_this().lock());
    }
    pinned_ = walk_.size();
}

void Stage::walkEagerly() {
    // The stack holds plain pointers, so the walk costs no reference counting, and a tick
    // allocates nothing once the stack has grown. Only a frame script can take clips off and
    // destroy them (nothing else runs during the walk), so before a clip steps onto a frame with
    // a script, every clip still waiting on the stack is pinned (held until the walk ends), and
    // so is the stepping clip itself. A clip pushed since the last pin is alive because its parent
    // was when it was pushed. A walk started from inside a script works above this one's part of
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
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
            if (*it) walk_.push_back(it->get());
        }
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
            if (c->stage_ != this) continue;  // taken off by a script earlier this tick
            if (c->stepRunsScript()) {
                pinWaiting();
                pins_.push_back(c->weak_from_this().lock());
            }
            c->advanceTimeline();
        }
        const auto& kids = c->children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            if (*it) walk_.push_back(it->get());
        }
    }
}

void Stage::advanceTimelines() {
    if (walking_) {
        // A walk started from inside a script: step by step, the outer walk too from here on.
        if (lazyWalking_) convertWalk();
        walkEagerly();
        return;
    }
    walking_ = true;
    ++walks_;
    const std::size_t pinsBase = pins_.size();
    struct Unwind {  // on the way out, even by an exception from a script
        Stage& s;
        std::size_t pinsBase;
        ~Unwind() {
            const bool converted = s.converted_;
            s.dropAllStaleKids();  // before the pins go: the clips they let go of die after
            s.walk_.resize(s.walkBase_);
            s.pins_.erase(s.pins_.begin() + static_cast<std::ptrdiff_t>(pinsBase), s.pins_.end());
            s.pinned_ = std::min(s.pinned_, s.walkBase_);
            s.walking_ = false;
            s.lazyWalking_ = false;
            s.converted_ = false;
            s.stepping_ = nullptr;
            s.steppedFrom_ = nullptr;
            if (converted && s.lazyTimelines_) s.reanchorAll();
        }
    } unwind{*this, pinsBase};
    walkBase_ = walk_.size();
    if (!lazyTimelines_) {
        walkEagerly();
        return;
    }
    lazyWalking_ = true;
    wakeDue();
    const auto pinWaiting = [this] {
        for (std::size_t i = pinned_; i < walk_.size(); ++i) {
            pins_.push_back(walk_[i]->weak_from_this().lock());
        }
        pinned_ = walk_.size();
    };
    // One clip's step, and what goes on the stack after it: its listed children, or all of them
    // once the walk has converted.
    const auto visit = [this, &pinWaiting](Clip* c) {
        if (c->needsVisit()) {
            if (c->stage_ != this) return;  // taken off by a script earlier this tick
            if (c->stepRunsScript()) {
                pinWaiting();
                pins_.push_back(c->weak_from_this().lock());
            }
            stepping_ = c;
            steppedFrom_ = nullptr;
            c->advanceTimeline();
            stepping_ = nullptr;
        }
        if (converted_) {
            const auto& kids = c->children_;
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                if (*it) walk_.push_back(it->get());
            }
            return;
        }
        if (!c->activeSorted_) c->sortActive();
        const auto& kids = c->activeKids_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) walk_.push_back(it->clip);
    };
    visit(this);
    while (walk_.size() > walkBase_ && !converted_) {
        Clip* c = walk_.back();
        walk_.pop_back();
        pinned_ = std::min(pinned_, walk_.size());
        visit(c);
    }
    if (!converted_) return;
    // The rest of the walk, step by step over what the stack holds.
    while (walk_.size() > walkBase_) {
        Clip* c = walk_.back();
        walk_.pop_back();
        pinned_ = std::min(pinned_, walk_.size());
        const bool steps = !c->constructed_ || (c->playing_ && c->totalFrames_ > 1);
        if (steps) {
            if (c->stage_ != this) continue;
            if (c->stepRunsScript()) {
                pinWaiting();
                pins_.push_back(c->weak_from_this().lock());
            }
            c->advanceTimeline();
        }
        const auto& kids = c->children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            if (*it) walk_.push_back(it->get());
        }
    }
}

}  // namespace kelvorn

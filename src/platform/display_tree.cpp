// The display tree: adding, moving and removing children, finding clips by name and path, and
// telling a subtree that it came onto the stage.
#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

#include "platform/display.h"
#include "platform/display_internal.h"

namespace kelvorn {

namespace {

// Values of childEdits: drawn from one sequence, so that no two clips, the living and the gone,
// ever show the same one.
std::uint64_t lastChildEdit = 0;

// The list of children is tidied once more than this many holes make up half of it.
constexpr std::size_t MaxChildHoles = 32;

bool isSelfOrAncestor(const Clip* candidate, const Clip* c) {
    for (; c; c = c->parent()) {
        if (c == candidate) return true;
    }
    return false;
}

}  // namespace

Clip::Clip(std::string clipName, std::string artName, int frames)
    : name(std::move(clipName)), art(std::move(artName)), totalFrames_(std::max(1, frames)) {
    childEdits_ = ++lastChildEdit;
}

Clip::~Clip() {
    // A clip that dies is off every stage (its parent would hold it otherwise), and so are its
    // children; they only lose their parent.
    for (const auto& child : children_) {
        if (!child || child->parent_ != this) continue;  // a hole, or one that took itself off
        child->parent_ = nullptr;
        child->activeSlot_ = -1;
    }
}

// --- the list of children ------------------------------------------------------------------------
//
// Children taken off leave a hole (a null entry) in the list: taking one off costs nothing but
// finding it by its key, however many children there are. The holes go when anyone looks at the
// list as a whole (children(), an insertion in the middle) or once they are half of it. A clip
// that takes itself off during a lazy walk stays in the list, held, until the walk ends (see
// Stage::dropAllStaleKids), and is then a hole too.

std::size_t Clip::slotOf(const Clip* child) const {
    const auto it = std::lower_bound(childKeys_.begin(), childKeys_.end(), child->orderKey_);
    const auto i = static_cast<std::size_t>(it - childKeys_.begin());
    if (i < children_.size() && children_[i].get() == child) return i;
    for (std::size_t k = 0; k < children_.size(); ++k) {
        if (children_[k].get() == child) return k;
    }
    return NoSlot;
}

void Clip::tidyChildren() const {
    auto& self = const_cast<Clip&>(*this);
    if (staleKids_ > 0) {
        if (Stage* s = stage_; s != nullptr) s->dropStaleKidsOf(self);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < self.children_.size(); ++i) {
        ClipPtr& c = self.children_[i];
        if (!c || (self.staleKids_ > 0 && c->parent_ != this)) continue;
        if (kept != i) {
            self.children_[kept].swap(c);  // the holes gather at the end
            self.childKeys_[kept] = self.childKeys_[i];
        }
        ++kept;
    }
    self.children_.resize(kept);
    self.childKeys_.resize(kept);
    self.holes_ = 0;
    self.staleKids_ = 0;
}

void Clip::leaveHole(std::size_t slot) {
    children_[slot].reset();  // the child may die here, after it was unlinked
    ++holes_;
    if (holes_ > MaxChildHoles && holes_ * 2 > children_.size()) tidyChildren();
}

ClipPtr Clip::addChild(ClipPtr child) {
    return addChildAt(std::move(child), std::numeric_limits<int>::max());
}

ClipPtr Clip::addChildAt(ClipPtr child, int index) {
    if (!child || isSelfOrAncestor(child.get(), this)) return child;
    // Changing the tree of a stage in the middle of a lazy walk needs the step-by-step walk.
    if (stage_ != nullptr && stage_->lazyWalking_) stage_->convertWalk();
    if (child->stage_ != nullptr && child->stage_->lazyWalking_) child->stage_->convertWalk();
    const Stage* before = child->stage_;
    if (Clip* old = child->parent_) old->removeChild(child.get());
    // On top goes at the end of the list, holes or not; anywhere else counts the children.
    const std::size_t live = children_.size() - holes_ - staleKids_;
    std::size_t at = children_.size();
    if (index < 0 || static_cast<std::size_t>(index) < live) {
        tidyChildren();
        at = static_cast<std::size_t>(std::max(index, 0));
    }
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), child);
    childKeys_.insert(childKeys_.begin() + static_cast<std::ptrdiff_t>(at), 0);
    childEdits_ = ++lastChildEdit;
    linkChild(*child, at);
    if (const Stage* now = stage_; now && now != before) child->notifyAddedToStage();
    return child;
}

void Clip::removeChild(Clip* child) {
    if (child == nullptr || child->parent_ != this) return;
    if (slotOf(child) == NoSlot) return;
    ClipPtr keep = child->weak_from_this().lock();  // it may die here only after it is unlinked
    Stage* s = stage_;
    childEdits_ = ++lastChildEdit;
    unlinkChild(*child);  // while it is still among the children: a walk may ask where it stood
    if (s != nullptr && s->lazyWalking_ && child == s->stepping_) {
        // The stepping clip of a lazy walk took itself off: held until the walk ends.
        ++staleKids_;
        s->stale_.emplace_back(this, child);
        return;
    }
    // Found again: a walk that converted while unlinking may have tidied the list.
    const std::size_t slot = slotOf(child);
    if (slot != NoSlot) leaveHole(slot);
}

void Clip::removeChildren(const std::vector<Clip*>& children) {
    bool taken = false;
    for (Clip* child : children) {
        if (child == nullptr || child->parent_ != this || slotOf(child) == NoSlot) continue;
        if (!taken) childEdits_ = ++lastChildEdit;
        taken = true;
        unlinkChild(*child);
        // The clip dies (if nobody else holds it) once it is unlinked, as removeChild has it.
        const std::size_t slot = slotOf(child);
        if (slot != NoSlot) leaveHole(slot);
    }
}

void Clip::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

int Clip::childIndex(const Clip* child) const {
    if (child == nullptr || child->parent_ != this) return -1;
    if (holes_ > 0 || staleKids_ > 0) tidyChildren();
    const std::size_t slot = slotOf(child);
    return slot == NoSlot ? -1 : static_cast<int>(slot);
}

Clip* Clip::getChildByName(std::string_view childName) const {
    for (const auto& c : children_) {
        if (c && c->parent_ == this && c->name == childName) return c.get();
    }
    return nullptr;
}

ClipPtr Clip::childPtr(std::string_view childName) const {
    for (const auto& c : children_) {
        if (c && c->parent_ == this && c->name == childName) return c;
    }
    return nullptr;
}

Clip* Clip::find(std::string_view dottedPath) const {
    if (dottedPath.empty()) return nullptr;
    const Clip* at = this;
    while (true) {
        const auto dot = dottedPath.find('.');
        const std::string_view step = dottedPath.substr(0, dot);
        if (step.empty()) return nullptr;
        at = at->getChildByName(step);
        if (!at) return nullptr;
        if (dot == std::string_view::npos) return const_cast<Clip*>(at);
        dottedPath.remove_prefix(dot + 1);
    }
}

std::string Clip::path() const {
    std::vector<const std::string*> names;
    for (const Clip* c = this; c; c = c->parent_) {
        if (!c->parent_ && dynamic_cast<const Stage*>(c)) break;
        if (!c->name.empty()) names.push_back(&c->name);
    }
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += '.';
        out += **it;
    }
    return out;
}

void Clip::notifyAddedToStage() {
    ClipPtr keep = weak_from_this().lock();
    // Children added by the handlers below are told by their own addChild; take the list first.
    const std::vector<ClipPtr> kids = children();
    emit(ev::AddedToStage);
    onAddedToStage();
    for (const auto& kid : kids) {
        if (kid->parent_ == this && stage()) kid->notifyAddedToStage();
    }
}

void showInteger(Clip* field, long long value) {
    if (field == nullptr) return;
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc{}) return;
    const std::string_view shown(buf, static_cast<std::size_t>(end - buf));
    if (!field->text) {
        field->text.emplace(shown);
    } else if (*field->text != shown) {
        field->text->assign(shown);
    }
}

}  // namespace kelvorn

// The display tree: adding, moving and removing children, finding clips by name and path, and
// telling a subtree that it came onto the stage.
#include <algorithm>

#include "platform/display.h"
#include "platform/display_internal.h"

namespace kelvorn {

namespace {

// Values of childEdits: drawn from one sequence, so that no two clips, the living and the gone,
// ever show the same one.
std::uint64_t lastChildEdit = 0;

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
        if (child->parent_ != this) continue;  // one that took itself off in a walk
        child->parent_ = nullptr;
        child->activeSlot_ = -1;
    }
}

ClipPtr Clip::addChild(ClipPtr child) {
    return addChildAt(std::move(child), numChildren() + 1);
}

ClipPtr Clip::addChildAt(ClipPtr child, int index) {
    if (!child || isSelfOrAncestor(child.get(), this)) return child;
    // Changing the tree of a stage in the middle of a lazy walk needs the step-by-step walk.
    if (stage_ != nullptr && stage_->lazyWalking_) stage_->convertWalk();
    if (child->stage_ != nullptr && child->stage_->lazyWalking_) child->stage_->convertWalk();
    const Stage* before = child->stage_;
    if (Clip* old = child->parent_) old->removeChild(child.get());
    if (staleKids_ > 0) dropStaleKids();
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, numChildren()));
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), child);
    childEdits_ = ++lastChildEdit;
    linkChild(*child, at);
    if (const Stage* now = stage_; now && now != before) child->notifyAddedToStage();
    return child;
}

void Clip::removeChild(Clip* child) {
    if (child == nullptr || child->parent_ != this) return;
    // The children's order keys rise with their positions: the child is found by its key.
    const auto position = [this, child] {
        auto it = std::lower_bound(
            children_.begin(), children_.end(), child->orderKey_,
            [](const ClipPtr& c, std::uint64_t key) { return c->orderKey_ < key; });
        if (it == children_.end() || it->get() != child) {
            it = std::find_if(children_.begin(), children_.end(),
                              [child](const ClipPtr& c) { return c.get() == child; });
        }
        return it;
    };
    if (position() == children_.end()) return;
    ClipPtr keep = child->weak_from_this().lock();  // it may die here only after it is unlinked
    Stage* s = stage_;
    childEdits_ = ++lastChildEdit;
    unlinkChild(*child);  // while it is still among the children: a walk may ask where it stood
    if (s != nullptr && s->lazyWalking_ && child == s->stepping_) {
        // The stepping clip of a lazy walk took itself off: see dropStaleKids.
        if (staleKids_++ == 0) s->staleParents_.push_back(this);
        return;
    }
    // Found again: a walk that converted while unlinking may have dropped others from the list.
    children_.erase(position());
}

void Clip::dropStaleKids() const {
    auto& kids = const_cast<std::vector<ClipPtr>&>(children_);
    std::erase_if(kids, [this](const ClipPtr& c) { return c->parent_ != this; });
    const_cast<Clip*>(this)->staleKids_ = 0;
}

void Clip::removeChildren(const std::vector<Clip*>& children) {
    if (staleKids_ > 0) dropStaleKids();
    // Where each one stands, found by its key: the pass below then moves the others along
    // without looking into them.
    std::vector<std::size_t> at;
    at.reserve(children.size());
    for (Clip* child : children) {
        if (child == nullptr || child->parent_ != this) continue;
        const int i = childIndex(child);
        if (i < 0) continue;
        unlinkChild(*child);  // leaves parent_ null: a second mention of it is passed over
        at.push_back(static_cast<std::size_t>(i));
    }
    if (at.empty()) return;
    childEdits_ = ++lastChildEdit;
    std::sort(at.begin(), at.end());
    // The clips die (if nobody else holds them) as the pass drops them, each after it is
    // unlinked, as removeChild would have it.
    std::size_t kept = at.front();
    std::size_t next = 0;
    for (std::size_t i = at.front(); i < children_.size(); ++i) {
        if (next < at.size() && at[next] == i) {
            ++next;
            children_[i].reset();
            continue;
        }
        children_[kept++] = std::move(children_[i]);
    }
    children_.resize(kept);
}

void Clip::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

int Clip::childIndex(const Clip* child) const {
    if (child == nullptr || child->parent_ != this) return -1;
    if (staleKids_ > 0) dropStaleKids();
    const auto it =
        std::lower_bound(children_.begin(), children_.end(), child->orderKey_,
                         [](const ClipPtr& c, std::uint64_t key) { return c->orderKey_ < key; });
    if (it != children_.end() && it->get() == child) {
        return static_cast<int>(it - children_.begin());
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

Clip* Clip::getChildByName(std::string_view childName) const {
    if (staleKids_ > 0) dropStaleKids();
    for (const auto& c : children_) {
        if (c->name == childName) return c.get();
    }
    return nullptr;
}

ClipPtr Clip::childPtr(std::string_view childName) const {
    if (staleKids_ > 0) dropStaleKids();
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

}  // namespace kelvorn

// The display tree: adding, moving and removing children, finding clips by name and path, and
// telling a subtree that it came onto the stage.
#include "platform/display.h"

#include <algorithm>

#include "platform/display_internal.h"

namespace kelvorn {

namespace {

bool isSelfOrAncestor(const Clip* candidate, const Clip* c) {
    for (; c; c = c->parent()) {
        if (c == candidate) return true;
    }
    return false;
}

}  // namespace

Clip::Clip(std::string clipName, std::string artName, int frames)
    : name(std::move(clipName)), art(std::move(artName)), totalFrames_(std::max(1, frames)) {}

Clip::~Clip() {
    for (const auto& child : children_) child->parent_ = nullptr;
}

void Clip::setParent(Clip* p) {
    parent_ = p;
}

ClipPtr Clip::addChild(ClipPtr child) {
    return addChildAt(std::move(child), numChildren() + 1);
}

ClipPtr Clip::addChildAt(ClipPtr child, int index) {
    if (!child || isSelfOrAncestor(child.get(), this)) return child;
    const Stage* before = child->stage();
    if (Clip* old = child->parent_) old->removeChild(child.get());
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, numChildren()));
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), child);
    child->setParent(this);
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
        const std::string_view step = dottedPath.substr(0, dot);
        if (step.empty()) return nullptr;
        at = at->getChildByName(step);
        if (!at) return nullptr;
        if (dot == std::string_view::npos) return const_cast<Clip*>(at);
        dottedPath.remove_prefix(dot + 1);
    }
}

Stage* Clip::stage() const {
    return dynamic_cast<Stage*>(const_cast<Clip*>(detail::rootOf(this)));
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
    const std::vector<ClipPtr> kids = children_;
    emit(ev::AddedToStage);
    onAddedToStage();
    for (const auto& kid : kids) {
        if (kid->parent_ == this && stage()) kid->notifyAddedToStage();
    }
}

}  // namespace kelvorn

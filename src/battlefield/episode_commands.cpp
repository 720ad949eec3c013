// The player's commands: a press on a base (also serving the armed abilities), the drag arrow,
// the lit target candidates and the release that resolves the command.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "abilities/interf.h"
#include "art/library.h"
#include "battlefield/episode.h"

namespace kelvorn {

namespace {

constexpr double ArrowRestLength = 35;  // up to this drag length the arrow shows its first frame
constexpr double ArrowFrameStep = 7;    // every further 7 pixels of drag: one frame longer
constexpr double NoDistance = 10000;    // the distance to a point that lies at x = 0

ClipPtr sharedOf(Clip* clip) {
    return clip ? clip->weak_from_this().lock() : nullptr;
}

GlowFilter glowOf(std::uint32_t color, double alpha, double blur, double strength, int quality) {
    GlowFilter g;
    g.color = color;
    g.alpha = alpha;
    g.blurX = blur;
    g.blurY = blur;
    g.strength = strength;
    g.quality = quality;
    return g;
}

// The looks of a lit base: a target candidate, the candidate under the pointer, and cleared.
constexpr std::uint32_t CandidateColor = 0xFFFFFF;
constexpr std::uint32_t HoverColor = 0x00FF00;
constexpr std::uint32_t ClearedColor = 0x91E600;
constexpr double CandidateScale = 1.1;
constexpr double LightTime = 0.2;

}  // namespace

// --- lighting ------------------------------------------------------------------------------------

void Episode::lightBase(Base& base) {
    Clip* look = base.art();
    ClipPtr lookPtr = sharedOf(look);
    if (!lookPtr) return;
    tweens().to(lookPtr, LightTime,
                {{Prop::ScaleX, CandidateScale}, {Prop::ScaleY, CandidateScale}});
    tweens().glowTo(lookPtr, LightTime, glowOf(CandidateColor, 1, 7, 5, look->glow.quality));

    const bool wired = std::any_of(hoverListeners_.begin(), hoverListeners_.end(),
                                   [look](const auto& entry) { return entry.first == look; });
    if (wired) return;
    const ListenerId over = look->on(ev::MouseOver, [this](Event& e) { setBaseOver(e); });
    const ListenerId out = look->on(ev::MouseOut, [this](Event& e) { setBaseOut(e); });
    hoverListeners_.emplace_back(look, std::make_pair(over, out));
}

void Episode::unlightBase(Base& base) {
    ClipPtr lookPtr = sharedOf(base.art());
    if (lookPtr) {
        tweens().to(lookPtr, LightTime, {{Prop::ScaleX, 1}, {Prop::ScaleY, 1}});
        tweens().glowTo(lookPtr, LightTime, glowOf(ClearedColor, 0, 5, 10, lookPtr->glow.quality));
    }
    clearHover(base);
}

void Episode::clearHover(Base& base) {
    Clip* look = base.art();
    if (look == nullptr) return;
    auto it = std::find_if(hoverListeners_.begin(), hoverListeners_.end(),
                           [look](const auto& entry) { return entry.first == look; });
    if (it == hoverListeners_.end()) return;
    look->off(it->second.first);
    look->off(it->second.second);
    hoverListeners_.erase(it);
}

void Episode::setBaseOver(Event& event) {
    ClipPtr lookPtr = sharedOf(event.currentTarget);
    if (!lookPtr) return;
    tweens().glowTo(lookPtr, LightTime, glowOf(HoverColor, 1, 8, 5, lookPtr->glow.quality));
}

void Episode::setBaseOut(Event& event) {
    ClipPtr lookPtr = sharedOf(event.currentTarget);
    if (!lookPtr) return;
    // A base added to a sweep keeps the look of one that sends.
    if (swept(lookPtr.get())) {
        for (const auto& each : sweptBases_) {
            if (each->art() == lookPtr.get()) lightSwept(*each);
        }
        return;
    }
    tweens().to(lookPtr, LightTime,
                {{Prop::ScaleX, CandidateScale}, {Prop::ScaleY, CandidateScale}});
    tweens().glowTo(lookPtr, LightTime, glowOf(CandidateColor, 1, 7, 5, lookPtr->glow.quality));
}

// --- press ---------------------------------------------------------------------------------------

void Episode::onDownBase(std::string_view key) {
    if (key.empty()) throw GameError("[Episode] : <onClickBase> : Wrong name.");
    // A replay plays the recorded commands alone.
    if (replaying_) return;
    if (!basePressesOn) {
        logLine("[MOUSE OFF]");
        return;
    }
    BasePtr base = baseMap.find(key);
    if (!base) return;
    selectedBase = base;

    // Armed abilities take the press first, in this order.
    if (abilities[AbilityKind::Bomber].armed) {
        apply(base->ownerCode != owner::Us ? Command::apply(base->baseName)
                                           : Command::cancel(AbilityId::Bomber));
        return;
    }
    if (abilities[AbilityKind::Reinforcements].armed) {
        apply(Command::apply(base->baseName));
        return;
    }
    if (abilities[AbilityKind::Boom].armed) {
        if (base->ownerCode == owner::Us) {
            apply(Command::apply(base->baseName));
            return;
        }
        // Any other base cancels the boom; the press then starts nothing, the base not being ours.
        apply(Command::cancel(AbilityId::Boom));
    }

    if (base->ownerCode != owner::Us || !(base->warriorCount > 1)) return;

    // A command left open by a release that nobody saw ends before the new one starts.
    if (dragArrow) dragArrow->removeFromParent();
    hideRouteFocus();
    for (const auto& each : baseMap) clearHover(*each);
    clearSweep();

    dragArrow = art::create("ActionCursor");
    dragArrow->mouseEnabled = false;
    dragArrow->mouseChildren = false;
    dragArrow->x = base->x();
    dragArrow->y = base->y();
    dragArrow->gotoAndStop(1);
    addChild(dragArrow);
    pressPoint = Point{base->x(), base->y()};

    const bool air = base->type == basetype::Air;
    if (abilities[AbilityKind::Catapult].armed) {
        if (air) {
            // The catapult throws only from the ground: the press takes the arming back.
            apply(Command::cancel(AbilityId::Catapult));
            dragArrow->removeFromParent();
            dragArrow.reset();
            return;
        }
        for (const auto& each : baseMap) lightBase(*each);
        subscribeUp();
        return;
    }

    if (air) {
        for (const auto& each : baseMap) lightBase(*each);
    } else {
        for (const auto& route : base->routeList) {
            if (BasePtr target = baseMap.find(route.name)) lightBase(*target);
        }
        showRouteFocus(*base);
    }
    if (tutorialMode && tutorialPressHook) tutorialPressHook(base);
    if (multiSendOn()) startSweep(base);
    subscribeUp();
}

// --- drag arrow ----------------------------------------------------------------------------------

void Episode::updateArrow() {
    if (!dragArrow) return;
    const Stage* st = stage();
    if (st == nullptr) return;
    // The level's coordinates coincide with the stage's.
    const double dx = st->mouseX() - pressPoint.x;
    const double dy = st->mouseY() - pressPoint.y;
    arrowAngle = std::atan2(dy, dx) + std::numbers::pi;
    dragArrow->rotation = arrowAngle * 180 / std::numbers::pi + 270;

    const double length = std::sqrt(dx * dx + dy * dy);
    int frame = 1;
    if (length > ArrowRestLength) {
        // The nearest frame, halves going up.
        frame = static_cast<int>(std::floor((length - ArrowRestLength) / ArrowFrameStep + 0.5));
    }
    frame = std::clamp(frame, 1, dragArrow->totalFrames());
    if (dragArrow->currentFrame() != frame || dragArrow->isPlaying()) dragArrow->gotoAndStop(frame);
}

double Episode::getDistance(Point a, Point b) {
    if (a.x == 0 || b.x == 0 || std::isnan(a.x) || std::isnan(b.x)) return NoDistance;
    return std::hypot(a.x - b.x, a.y - b.y);
}

// --- release -------------------------------------------------------------------------------------

bool Episode::tutorialReleaseAllowed(const BasePtr& source, const BasePtr& target) const {
    return !tutorialReleaseRule || tutorialReleaseRule(source, target);
}

void Episode::onUpBase(Event& event) {
    try {
        Point pointer{event.stageX, event.stageY};
        if (const Stage* st = stage()) pointer = Point{st->mouseX(), st->mouseY()};
        pointer = globalToLocal(pointer);

        BasePtr source = selectedBase;
        const std::vector<ClipPtr>* targetPath = nullptr;
        BasePtr target = source ? releaseTarget(source, pointer, &targetPath) : nullptr;
        // The bases a sweep added, before the command's state is cleared.
        const std::vector<BasePtr> swept = sweptBases_;

        for (const auto& each : baseMap) unlightBase(*each);
        unsubscribeUp();
        if (dragArrow) dragArrow->removeFromParent();
        dragArrow.reset();
        hideRouteFocus();

        // No target: nothing is sent and an armed catapult stays armed. Bases a sweep added
        // still send where a drag from each of them would; without them, a release on a base that
        // none of the source's trails reaches says so: a "no trail" mark there and the error cue.
        if (!target) {
            if (!swept.empty()) {
                sendFromSwept(swept, pointer);
            } else if (source) {
                markNoTrail(*source, pointer);
            }
            return;
        }

        // The resolved release is a command: a throw while the catapult is armed, else a send.
        // A release back on the source sends nothing.
        selectedBase.reset();
        if (target != source) {
            const bool throwing =
                abilities[AbilityKind::Catapult].armed && source->type == basetype::Ground;
            apply(throwing ? Command::throwAt(source->baseName, target->baseName)
                           : Command::send(source->baseName, target->baseName));
        }
        // Then every base the sweep added, as a single drag from it would.
        if (!swept.empty()) sendFromSwept(swept, pointer);
    } catch (...) {
        // A release that cannot be resolved is dropped; the level goes on.
        logLine("****SOMETHING GOES WRONG IN onUpBase");
    }
}

BasePtr Episode::releaseTarget(const BasePtr& source, Point pointer,
                               const std::vector<ClipPtr>** path) const {
    BasePtr target;
    *path = nullptr;
    if (source->type == basetype::Air || abilities[AbilityKind::Catapult].armed) {
        for (const auto& each : baseMap) {
            if (getDistance(pointer, Point{each->x(), each->y()}) < ReleaseRadius) target = each;
        }
    } else {
        for (const auto& route : source->routeList) {
            BasePtr each = baseMap.find(route.name);
            if (!each) continue;
            if (getDistance(pointer, Point{each->x(), each->y()}) < ReleaseRadius) {
                target = each;
                *path = &route.path;
            }
        }
    }
    return target;
}

void Episode::subscribeUp() {
    if (upSubscribed_) return;
    sceneUpListener_ = on(ev::MouseUp, [this](Event& e) { onUpBase(e); });
    // A drag may end over the HUD, which lies above the scene and does not pass events to it.
    if (MainInterface* h = hud())
        hudUpListener_ = h->on(ev::MouseUp, [this](Event& e) { onUpBase(e); });
    upSubscribed_ = true;
}

void Episode::unsubscribeUp() {
    clearSweep();
    if (sceneUpListener_ != 0) off(sceneUpListener_);
    sceneUpListener_ = 0;
    if (hudUpListener_ != 0) {
        if (MainInterface* h = hud()) h->off(hudUpListener_);
    }
    hudUpListener_ = 0;
    upSubscribed_ = false;
}

// --- what the map shows of a command ------------------------------------------------------------

void Episode::showRouteFocus(const Base& source) {
    hideRouteFocus();
    routeFocus_ = art::create("RouteFocus");
    routeFocus_->name = "routeFocus";
    routeFocus_->art = "RouteFocus:" + std::to_string(levelIndex()) + ":" + source.baseName;
    // Over the map and its warriors, under the drag arrow.
    const int arrow = dragArrow ? childIndex(dragArrow.get()) : -1;
    if (arrow >= 0) {
        addChildAt(routeFocus_, arrow);
    } else {
        addChild(routeFocus_);
    }
}

void Episode::hideRouteFocus() {
    if (routeFocus_) routeFocus_->removeFromParent();
    routeFocus_.reset();
}

void Episode::markNoTrail(const Base& source, Point pointer) {
    // Air bases and the armed catapult reach every base; only a ground command can miss.
    if (source.type != basetype::Ground || abilities[AbilityKind::Catapult].armed) return;
    BasePtr missed;
    for (const auto& each : baseMap) {
        if (each.get() == &source) continue;
        if (getDistance(pointer, Point{each->x(), each->y()}) < ReleaseRadius) missed = each;
    }
    if (!missed) return;
    playSnd("errorSnd");
    ClipPtr mark = art::create("NoTrailMark");
    mark->name = "noTrailMark";
    mark->x = mark->prevX = missed->x();
    mark->y = mark->prevY = missed->y();
    addChild(mark);
}

}  // namespace kelvorn

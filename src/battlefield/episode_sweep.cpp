// Sending from several bases at once, when the player has it switched on: while a drag from an
// own base is open, the pointer passing over another own base that could start a drag adds it
// to the command (it lights up gold); on release, each added base sends as a single drag from it
// released at the same point would: half its warriors, by its own route to the target it hits
// (straight, from an air base), or nothing when it hits none. Switched off, a drag is exactly a
// single drag.
#include <algorithm>

#include "battlefield/episode.h"
#include "widgets/game_shell.h"

namespace kelvorn {

namespace {

constexpr std::uint32_t SweptColor = 0xFFD21E;
constexpr double SweptScale = 1.12;
constexpr double LightTime = 0.2;

}  // namespace

bool Episode::multiSendOn() const {
    if (tutorialMode || abilities[AbilityKind::Catapult].armed) return false;
    const GameShell* state = gameState();
    return state != nullptr && state->settings().multiSend();
}

void Episode::startSweep(const BasePtr& source) {
    clearSweep();
    for (const auto& each : baseMap) {
        if (each == source || each->ownerCode != owner::Us) continue;
        Clip* look = each->art();
        if (look == nullptr) continue;
        std::weak_ptr<Base> weak = each;
        const ListenerId id = look->on(ev::MouseOver, [this, weak](Event&) {
            if (BasePtr base = weak.lock()) sweepOver(base);
        });
        sweepListeners_.emplace_back(look->weak_from_this(), id);
    }
}

void Episode::sweepOver(const BasePtr& base) {
    if (!upSubscribed_ || base == selectedBase) return;
    // As a press would: only an own base with more than one warrior can send.
    if (base->ownerCode != owner::Us || !(base->warriorCount > 1)) return;
    if (std::find(sweptBases_.begin(), sweptBases_.end(), base) != sweptBases_.end()) return;
    sweptBases_.push_back(base);
    lightSwept(*base);
}

void Episode::lightSwept(Base& base) {
    ClipPtr look = base.art() ? base.art()->weak_from_this().lock() : nullptr;
    if (!look) return;
    GlowFilter lit;
    lit.color = SweptColor;
    lit.alpha = 1;
    lit.blurX = 8;
    lit.blurY = 8;
    lit.strength = 5;
    lit.quality = look->glow.quality;
    tweens().to(look, LightTime, {{Prop::ScaleX, SweptScale}, {Prop::ScaleY, SweptScale}});
    tweens().glowTo(look, LightTime, lit);
}

bool Episode::swept(const Clip* look) const {
    return std::any_of(sweptBases_.begin(), sweptBases_.end(),
                       [look](const BasePtr& b) { return b->art() == look; });
}

void Episode::clearSweep() {
    for (const auto& [weak, id] : sweepListeners_) {
        if (ClipPtr look = weak.lock()) look->off(id);
    }
    sweepListeners_.clear();
    sweptBases_.clear();
}

void Episode::sendFromSwept(const std::vector<BasePtr>& swept, Point pointer) {
    for (const BasePtr& base : swept) {
        // A base lost since it was added sends nothing.
        if (base->ownerCode != owner::Us || !(base->warriorCount > 1)) continue;
        if (baseMap.find(base->baseName) != base) continue;
        const std::vector<ClipPtr>* path = nullptr;
        const BasePtr target = releaseTarget(base, pointer, &path);
        if (!target || target == base) continue;
        apply(Command::send(base->baseName, target->baseName));
    }
}

}  // namespace kelvorn

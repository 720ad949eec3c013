#include "battlefield/ai_turn.h"

#include <memory>
#include <string_view>

#include "battlefield/episode.h"

namespace kelvorn {

namespace {

// The source of an attack is only read by the dispatch, never kept, so a non-owning pointer to
// the record serves.
BasePtr borrowed(Base& base) {
    return BasePtr(BasePtr(), &base);
}

bool ownedBy(const BasePtr& candidate, std::string_view who) {
    return candidate && candidate->ownerCode == who;
}

// Whether a base is strong enough to wear down a target whatever its count.
bool strongEnough(const Base& base) {
    return base.warriorCount > base.warriorCap / 2 + 2;
}

}  // namespace

bool AIturn::makeTurn(Episode& episode) {
    BaseMap& bases = episode.baseMap;
    bool acted = false;
    std::vector<BasePtr> candidates;
    for (const BasePtr& base : bases) {
        if (acted) break;
        if (!base || !owner::isEnemy(base->ownerCode)) continue;
        if (base->type == basetype::ground) {
            candidates.clear();
            for (const Route& r : base->routeList) {
                candidates.push_back(r.path.empty() ? nullptr
                                                    : getBaseObject(r.path.back().get(), bases));
            }
            acted = makeDecision(episode, *base, candidates);
        } else if (base->type == basetype::air) {
            acted = makeDecisionAir(episode, *base, bases.list());
        }
    }
    return acted;
}

bool AIturn::makeDecision(Episode& episode, Base& base, const std::vector<BasePtr>& candidates) {
    bool acted = false;
    // Rungs 1 and 2: a player base, then a neutral base, that the force outnumbers by more
    // than two.
    for (std::string_view who : {owner::us, owner::neutral}) {
        if (acted) break;
        for (const BasePtr& c : candidates) {
            if (ownedBy(c, who) && c->warriorCount + 2 < base.warriorCount) {
                episode.attackGround(borrowed(base), c);
                acted = true;
            }
        }
    }
    // Rungs 3 and 4: a base past half its cap wears down a player base, then a neutral one.
    for (std::string_view who : {owner::us, owner::neutral}) {
        if (acted) break;
        if (!strongEnough(base)) continue;
        for (const BasePtr& c : candidates) {
            if (ownedBy(c, who)) {
                episode.attackGround(borrowed(base), c);
                acted = true;
            }
        }
    }
    return acted;
}

bool AIturn::makeDecisionAir(Episode& episode, Base& base, const std::vector<BasePtr>& candidates) {
    bool acted = false;
    auto rung = [&](std::string_view who, bool airOnly, auto condition) {
        if (acted) return;
        for (const BasePtr& c : candidates) {
            if (!ownedBy(c, who)) continue;
            if (airOnly && c->type != basetype::air) continue;
            if (condition(*c)) {
                episode.attackAir(borrowed(base), c);
                acted = true;
            }
        }
    };
    // Take a player air base, a neutral air base, then any player or neutral base.
    rung(owner::us, true, [&](const Base& c) { return c.warriorCount + 1 < base.warriorCount; });
    rung(owner::neutral, true, [&](const Base& c) { return c.warriorCount < base.warriorCount; });
    rung(owner::us, false, [&](const Base& c) { return c.warriorCount < base.warriorCount; });
    rung(owner::neutral, false, [&](const Base& c) { return c.warriorCount < base.warriorCount; });
    // Wear down a player base, then a neutral one, when past half the cap (tested once a rung).
    for (std::string_view who : {owner::us, owner::neutral}) {
        if (acted) break;
        if (!strongEnough(base)) continue;
        rung(who, false, [](const Base&) { return true; });
    }
    return acted;
}

BasePtr AIturn::getBaseObject(const Clip* clip, const BaseMap& bases) {
    BasePtr found;
    if (!clip) return found;
    for (const BasePtr& base : bases) {
        if (base && base->obj.get() == clip) found = base;
    }
    return found;
}

}  // namespace kelvorn

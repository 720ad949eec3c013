/*
 * Plays one turn for the computer opponents. The episode's bases are flattened into plain views,
 * opponents::decideTurn picks the sends from them, and each send becomes an air or ground attack.
 * Views, route ends and sends all name a base by its index in one shared list of records, so that
 * list must keep its order until the last send is done.
 */
#include "battlefield/ai_turn.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "battlefield/episode.h"

namespace kelvorn {

namespace {

opponents::BaseKind kindOf(std::string_view type) {
    if (type == basetype::Ground) return opponents::BaseKind::Ground;
    if (type == basetype::Air) return opponents::BaseKind::Air;
    return opponents::BaseKind::Other;
}

}  // namespace

std::vector<opponents::BaseView> AIturn::viewOf(const BaseMap& bases,
                                                std::vector<BasePtr>& records) {
    records.clear();
    // Null entries are dropped, so indices count live bases only: for A, null, B, base B gets
    // index 1.
    for (const BasePtr& base : bases) {
        if (base) records.push_back(base);
    }
    auto indexOf = [&](const BasePtr& base) -> std::optional<std::size_t> {
        std::optional<std::size_t> found;
        if (!base) return found;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (records[i] == base) found = i;
        }
        return found;
    };
    std::vector<opponents::BaseView> view;
    view.reserve(records.size());
    for (const BasePtr& base : records) {
        opponents::BaseView& v = view.emplace_back();
        v.name = base->baseName;
        v.owner = ownerIdFromName(base->ownerCode);
        v.kind = kindOf(base->type);
        v.warriors = base->warriorCount;
        v.cap = base->warriorCap;
        // Only the opponents' ground bases read their routes.
        if (!owner::isEnemy(base->ownerCode) || v.kind != opponents::BaseKind::Ground) continue;
        // Names and ends are pushed in pairs to stay parallel. A route with an empty path, or
        // whose last clip belongs to no base, keeps its place with a nullopt end.
        for (const Route& r : base->routeList) {
            v.routeNames.push_back(r.name);
            v.routeEnds.push_back(
                r.path.empty() ? std::nullopt : indexOf(getBaseObject(r.path.back().get(), bases)));
        }
    }
    return view;
}

bool AIturn::makeTurn(Episode& episode) {
    std::vector<BasePtr> records;
    const opponents::Turn turn = opponents::decideTurn(viewOf(episode.baseMap, records));
    for (const opponents::Send& send : turn.sends) {
        // The records share ownership, which keeps both bases alive throughout the loop.
        const BasePtr& target = records[send.to];
        // The source of an attack is only read by the dispatch, never kept, so a non-owning
        // pointer to the record serves.
        const BasePtr source(BasePtr(), records[send.from].get());
        if (send.air) {
            episode.attackAir(source, target);
        } else {
            episode.attackGround(source, target);
        }
    }
    // True whenever an actor was chosen, even if it sent nothing.
    return turn.actor.has_value();
}

// Matches by clip address; a null or unknown clip gives a null result.
BasePtr AIturn::getBaseObject(const Clip* clip, const BaseMap& bases) {
    BasePtr found;
    if (!clip) return found;
    for (const BasePtr& base : bases) {
        if (base && base->sceneClip.get() == clip) found = base;
    }
    return found;
}

}  // namespace kelvorn

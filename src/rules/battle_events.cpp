/*
 * Gives owners and abilities their console words and reads owner words back; an owner's enum value
 * is its index in one table, so the table must keep the order of OwnerId.
 */
#include "rules/battle_events.h"

namespace kelvorn {

namespace {

constexpr std::array<std::string_view, OwnerIds> OwnerNames{"us", "neutral", "enemy1", "enemy2"};

}  // namespace

std::string_view ownerIdName(OwnerId owner) {
    const std::size_t i = indexOf(owner);
    // A value past the table, possible only by a cast, reads as "neutral".
    return i < OwnerNames.size() ? OwnerNames[i] : std::string_view("neutral");
}

std::optional<OwnerId> ownerIdFromName(std::string_view name) {
    for (std::size_t i = 0; i < OwnerNames.size(); ++i) {
        if (OwnerNames[i] == name) return static_cast<OwnerId>(i);
    }
    return std::nullopt;
}

std::string_view abilityIdName(AbilityId ability) {
    return indexOf(ability) < AbilityIds ? abilityConsoleName(ability)
                                         : std::string_view("catapult");
}

}  // namespace kelvorn

// The computer opponents' decisions over a plain view of the bases: on each turn the opponent
// bases are visited in order, and the first one whose ladder of tests finds a worthwhile target
// sends all but one warrior at it (and at every further target its rung still accepts).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/battle_events.h"

namespace kelvorn::opponents {

enum class BaseKind : std::uint8_t { Ground, Air, Other };

// What the opponents see of one base. `owner` is empty for an owner code that names none of
// the four sides; `routeEnds` holds, for each route in order, the index of the base at its end
// (none when the route is empty or ends nowhere), and `routeNames` each route's destination name.
struct BaseView {
    std::string name;
    std::optional<OwnerId> owner;
    BaseKind kind = BaseKind::Other;
    double warriors = 0;
    double cap = 0;
    std::vector<std::string> routeNames;
    std::vector<std::optional<std::size_t>> routeEnds;
};

// One send the turn makes: base `from` sends all but one warrior to base `to`, on foot along a
// route of that name or through the air.
struct Send {
    std::size_t from = 0;
    std::size_t to = 0;
    bool air = false;

    bool operator==(const Send&) const = default;
};

// The warriors a send of all but one leaves at the source: one unit leaves per whole warrior
// above the last, halves rounded up, subtracted one at a time as the units are made.
double warriorsLeftAfterSend(double warriors);

// What one turn decided: the base that acted (none when no base did) and its sends in the order
// they are made. A ground base can act without a send: a rung it took named a destination that
// none of its routes leads to.
struct Turn {
    std::optional<std::size_t> actor;
    std::vector<Send> sends;
};

// One opponent turn over the bases in their visiting order: the first base whose ladder acts
// ends the turn. The source's count drops with each send, as it does when the units leave.
Turn decideTurn(const std::vector<BaseView>& bases);

}  // namespace kelvorn::opponents

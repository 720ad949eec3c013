#include "rules/opponent_turn.h"

#include <functional>
#include <utility>

namespace kelvorn::opponents {

namespace {

bool isOpponent(const BaseView& base) {
    return base.owner == OwnerId::Enemy1 || base.owner == OwnerId::Enemy2;
}

// Whether a base is strong enough to wear down a target whatever its count.
bool strongEnough(double warriors, double cap) {
    return warriors > cap / 2 + 2;
}

// One turn's ladder for one source: `warriors` is the source's count as the sends lower it.
class Ladder {
public:
    Ladder(const std::vector<BaseView>& bases, std::size_t source)
        : bases_(bases), source_(source), warriors_(bases[source].warriors) {}

    // The ladder of a ground base over its routes' destinations.
    void ground() {
        const auto& candidates = bases_[source_].routeEnds;
        // Rungs 1 and 2: a player base, then a neutral base, that the force outnumbers by more
        // than two.
        for (OwnerId who : {OwnerId::Us, OwnerId::Neutral}) {
            if (acted()) break;
            for (const auto& c : candidates) {
                if (ownedBy(c, who) && bases_[*c].warriors + 2 < warriors_) sendGround(*c);
            }
        }
        // Rungs 3 and 4: a base past half its cap wears down a player base, then a neutral one.
        for (OwnerId who : {OwnerId::Us, OwnerId::Neutral}) {
            if (acted()) break;
            if (!strongEnough(warriors_, bases_[source_].cap)) continue;
            for (const auto& c : candidates) {
                if (ownedBy(c, who)) sendGround(*c);
            }
        }
    }

    // The ladder of an air base over every base of the level.
    void air() {
        auto rung = [&](OwnerId who, bool airOnly, const std::function<bool(const BaseView&)>& ok) {
            if (acted()) return;
            for (std::size_t c = 0; c < bases_.size(); ++c) {
                if (!ownedBy(c, who)) continue;
                if (airOnly && bases_[c].kind != BaseKind::Air) continue;
                if (ok(bases_[c])) send(c, true);
            }
        };
        // Take a player air base, a neutral air base, then any player or neutral base.
        rung(OwnerId::Us, true, [&](const BaseView& c) { return c.warriors + 1 < warriors_; });
        rung(OwnerId::Neutral, true, [&](const BaseView& c) { return c.warriors < warriors_; });
        rung(OwnerId::Us, false, [&](const BaseView& c) { return c.warriors < warriors_; });
        rung(OwnerId::Neutral, false, [&](const BaseView& c) { return c.warriors < warriors_; });
        // Wear down a player base, then a neutral one, when past half the cap (tested once a
        // rung).
        for (OwnerId who : {OwnerId::Us, OwnerId::Neutral}) {
            if (acted()) break;
            if (!strongEnough(warriors_, bases_[source_].cap)) continue;
            rung(who, false, [](const BaseView&) { return true; });
        }
    }

    bool acted() const { return acted_; }
    std::vector<Send> takeSends() { return std::move(sends_); }

private:
    bool ownedBy(const std::optional<std::size_t>& c, OwnerId who) const {
        return c && *c < bases_.size() && bases_[*c].owner == who;
    }
    bool ownedBy(std::size_t c, OwnerId who) const { return bases_[c].owner == who; }

    // A ground send goes along the source's route named after the target; with no such route
    // nothing leaves, yet the rung counts as taken.
    void sendGround(std::size_t target) {
        acted_ = true;
        for (const std::string& name : bases_[source_].routeNames) {
            if (name == bases_[target].name) {
                send(target, false);
                return;
            }
        }
    }

    void send(std::size_t target, bool air) {
        acted_ = true;
        sends_.push_back({source_, target, air});
        warriors_ = warriorsLeftAfterSend(warriors_);
    }

    const std::vector<BaseView>& bases_;
    std::size_t source_;
    double warriors_;
    bool acted_ = false;
    std::vector<Send> sends_;
};

}  // namespace

double warriorsLeftAfterSend(double warriors) {
    const double groupSize = warriors - 1;
    for (int made = 0; made < groupSize; ++made) warriors -= 1;
    return warriors;
}

Turn decideTurn(const std::vector<BaseView>& bases) {
    for (std::size_t i = 0; i < bases.size(); ++i) {
        if (!isOpponent(bases[i])) continue;
        Ladder ladder(bases, i);
        if (bases[i].kind == BaseKind::Ground) {
            ladder.ground();
        } else if (bases[i].kind == BaseKind::Air) {
            ladder.air();
        }
        if (ladder.acted()) return {i, ladder.takeSends()};
    }
    return {};
}

}  // namespace kelvorn::opponents

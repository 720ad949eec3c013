// The story of one battle, gathered from its events: each owner's warriors and bases once a second
// of play (and at the end), and over the whole level the units each owner sent and lost, the
// bases each took, the abilities used, the money earned and spent and the frames played.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "rules/battle_events.h"

namespace kelvorn {

// Events after the outcome are not part of the story and change nothing.
class BattleStats final : public BattleEventSink {
public:
    struct OwnerStory {
        std::vector<double> warriors;  // one per sample, in the order of `seconds`
        std::vector<int> bases;
        int sent = 0;      // units set out
        int lost = 0;      // units that died striking
        int captures = 0;  // bases taken
    };
    enum class Outcome { None, Won, Lost };

    void report(const BattleEvent& event) override;

    // The time of each sample in seconds of play (frames / 30): 0, 1, 2, ... and the end.
    const std::vector<double>& seconds() const { return seconds_; }
    const OwnerStory& owner(OwnerId owner) const { return owners_[indexOf(owner)]; }
    int uses(AbilityId ability) const { return uses_[indexOf(ability)]; }
    double moneyEarned() const { return earned_; }
    double moneySpent() const { return spent_; }
    // Frames of play so far (or until the level ended).
    std::uint64_t frames() const { return frames_; }
    Outcome outcome() const { return outcome_; }

private:
    void sample(const battle::Census& census);
    void played(std::uint64_t frame);

    std::vector<double> seconds_;
    std::vector<std::uint64_t> sampleFrames_;
    std::array<OwnerStory, OwnerIds> owners_{};
    std::array<int, AbilityIds> uses_{};
    double earned_ = 0;
    double spent_ = 0;
    std::uint64_t frames_ = 0;
    Outcome outcome_ = Outcome::None;
};

}  // namespace kelvorn

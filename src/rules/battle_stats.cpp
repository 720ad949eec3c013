#include "rules/battle_stats.h"

#include <algorithm>
#include <type_traits>

namespace kelvorn {

void BattleStats::report(const BattleEvent& event) {
    // The story ends with the level: what still happens on the map behind the result window (a
    // mine's payout, say) is no part of it.
    if (outcome_ != Outcome::None) return;
    std::visit(
        [this](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, battle::Sent>) {
                owners_[indexOf(e.owner)].sent += e.count;
            } else if constexpr (std::is_same_v<T, battle::Captured>) {
                owners_[indexOf(e.to)].captures += 1;
            } else if constexpr (std::is_same_v<T, battle::UnitLost>) {
                owners_[indexOf(e.owner)].lost += 1;
            } else if constexpr (std::is_same_v<T, battle::AbilityUsed>) {
                uses_[indexOf(e.ability)] += 1;
            } else if constexpr (std::is_same_v<T, battle::MoneyEarned>) {
                earned_ += e.amount;
            } else if constexpr (std::is_same_v<T, battle::MoneySpent>) {
                spent_ += e.amount;
            } else if constexpr (std::is_same_v<T, battle::Frame>) {
                played(e.frame);
            } else if constexpr (std::is_same_v<T, battle::Census>) {
                sample(e);
            } else if constexpr (std::is_same_v<T, battle::Won>) {
                played(e.frame);
                outcome_ = Outcome::Won;
            } else if constexpr (std::is_same_v<T, battle::Lost>) {
                played(e.frame);
                outcome_ = Outcome::Lost;
            }
            // A strike changes no total (the census shows what it cost), nor does a cue.
        },
        event);
}

void BattleStats::played(std::uint64_t frame) {
    frames_ = std::max(frames_, frame);
}

void BattleStats::sample(const battle::Census& census) {
    // A second census of the same frame (the end falling on a whole second) replaces the first.
    const bool again = !sampleFrames_.empty() && sampleFrames_.back() == census.frame;
    if (!again) {
        sampleFrames_.push_back(census.frame);
        seconds_.push_back(static_cast<double>(census.frame) / static_cast<double>(CensusFrames));
    }
    for (std::size_t i = 0; i < OwnerIds; ++i) {
        OwnerStory& story = owners_[i];
        if (again) {
            story.warriors.back() = census.warriors[i];
            story.bases.back() = census.bases[i];
        } else {
            story.warriors.push_back(census.warriors[i]);
            story.bases.push_back(census.bases[i]);
        }
    }
    played(census.frame);
}

}  // namespace kelvorn

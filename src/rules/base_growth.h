// A base's growth per frame: the player's and the opponents' bases grow by their increment
// until they reach their cap, the opponents' a little slower; neutral bases never grow.
#pragma once

#include <cstdint>

namespace kelvorn::growth {

// The opponents' bases grow at this share of the player's rate.
inline constexpr double OpponentGrowthFactor = 0.9;

// Whose base grows: the player's, an opponent's, or nobody's (neutral and unknown owners).
enum class Side : std::uint8_t { Player, Opponent, Nobody };

struct Growing {
    double warriors = 0;
    double cap = 0;
    double increment = 0;  // per frame, as the base was registered with it
    Side side = Side::Nobody;
};

// The count after one frame of growth; `growthFactor` is the level's growth coefficient, applied
// on top of the base's increment. Inline: every frame asks it of every base.
inline double grownWarriors(const Growing& base, double growthFactor) {
    double warriors = base.warriors;
    if (!(warriors < base.cap)) return warriors;
    if (base.side == Side::Opponent) {
        warriors += base.increment * growthFactor * OpponentGrowthFactor;
    } else if (base.side == Side::Player) {
        warriors += base.increment * growthFactor;
    }
    return warriors;
}

}  // namespace kelvorn::growth

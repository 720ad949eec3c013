// What a unit's arrival at a base does to its count: it joins a base of its own side, strikes
// any other (a leader's blow is stopped by the base's shield, a blow across types counts half),
// and a base struck below zero changes hands.
#pragma once

namespace kelvorn::combat {

// A strike on a base of the other type counts this much; one of the same type counts one.
inline constexpr double CrossTypeDamage = 0.5;

struct Arriving {
    double warriors = 0;     // the base's count as the unit arrives
    bool sameOwner = false;  // the unit belongs to the base's owner
    bool sameType = true;    // the unit's type (ground or air) is the base's
    bool leader = false;     // the group's leader, whose blow the base's shield stops
};

struct Arrival {
    enum class Kind { Joined, Shielded, Struck };
    Kind kind = Kind::Joined;
    double taken = 0;         // what the blow took from the base (0 for a shielded or joining unit)
    double afterBlow = 0;     // the base's count after the join or the blow
    bool unitLost = false;    // the unit died in its blow (it did not take the base)
    bool captured = false;    // the count is below zero: the base passes to the unit's side
    double afterCapture = 0;  // the count it then holds (the same as afterBlow when not captured)
};

// The count a base holds once it changes hands with `warriors` (below zero): the excess of the
// blow, plus the unit that took it.
double warriorsAfterCapture(double warriors);

// The arithmetic and decisions of one arrival.
Arrival resolveArrival(const Arriving& arriving);

}  // namespace kelvorn::combat

#include "rules/arrival.h"

namespace kelvorn::combat {

double warriorsAfterCapture(double warriors) {
    return -warriors + 1;
}

Arrival resolveArrival(const Arriving& arriving) {
    Arrival result;
    double warriors = arriving.warriors;
    if (arriving.sameOwner) {
        result.kind = Arrival::Kind::Joined;
        warriors += 1;
    } else if (arriving.leader) {
        result.kind = Arrival::Kind::Shielded;
    } else {
        result.kind = Arrival::Kind::Struck;
        result.taken = arriving.sameType ? 1 : CrossTypeDamage;
        warriors -= result.taken;
    }
    result.afterBlow = warriors;
    // The unit dies in its blow, unless the blow takes the base: then it holds it.
    result.unitLost = !arriving.sameOwner && warriors >= 0;
    // A count below zero passes the base to the unit's side, even when that side owns it
    // already (a join that leaves the count below zero).
    result.captured = warriors < 0;
    result.afterCapture = result.captured ? warriorsAfterCapture(warriors) : warriors;
    return result;
}

}  // namespace kelvorn::combat

/*
 * Chooses a bot's next move by playing the near future of the bases ahead. observe compares
 * successive views to learn growth rates and ceilings and to turn sudden drops into a list of
 * expected arrivals; the note methods add what the bot itself has ordered. The simulation runs
 * arrivals against a base's count, and the consider methods try extra ones on it and push scored
 * moves. decide takes the best and keeps its remaining senders as a plan for later calls. observe
 * has to run before decide, which works on the view stored there.
 */
#include "bot/battle_planner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

#include "levels/level_def.h"
#include "rules/upgrade_tables.h"

namespace kelvorn::bot {

namespace {

// Times are in frames, 30 to the second: 0.2 s is 6 frames, and the 900 of Horizon are 30 s.
constexpr double ReleaseFrames = 6;    // a group's units leave 0.2 s apart
constexpr double ArrivalRadius = 20;   // a unit has arrived this close to its waypoint
constexpr double CornerCut = 8;        // each waypoint is passed this much early
constexpr double ThrowFrames = 60;     // a thrown ant flies 2 s
constexpr double CarrierFrames = 60;   // a carrier flies in for 2 s
constexpr double CarrierSpacing = 9;   // carriers leave 0.3 s apart
constexpr double BombFrames = 38;      // 0.7 s, then 17 frames of the bomb's fall
constexpr double Horizon = 900;        // how far ahead a base's future is played out
// In warriors per frame, before the growth upgrade: 0.013 is about 0.39 a second.
constexpr double UnknownRate = 0.013;  // growth of a base never seen growing
// An opponent's base grows at this share of the rate the same base would have in our hands.
constexpr double OpponentGrowth = 0.9;

double hypot2(double ax, double ay, double bx, double by) {
    return std::hypot(ax - bx, ay - by);
}

}  // namespace

// Upgrade levels are clamped to 1 to 6 and shifted to a table index, so level 0 reads the first
// entry just as level 1 does. gap is the number of frames reckoned between one command and the
// next.
BattlePlanner::BattlePlanner(const LevelDef& level, const std::array<int, 9>& upgrades, int gap)
    : level_(level), gap_(gap) {
    auto value = [](const UpgradeTable& table, int lvl) {
        return table[static_cast<std::size_t>(std::clamp(lvl, 1, 6) - 1)];
    };
    growthK_ = value(UpgradeValues1, upgrades[0]);
    speedK_ = value(UpgradeValues2, upgrades[1]);
}

// An air base flies straight to any other base, while a ground base is held to its declared
// routes. Reads view_ and routes_, so observe must have filled them.
bool BattlePlanner::reaches(int from, int to) const {
    if (from == to) return false;
    if (view_.bases[static_cast<std::size_t>(from)].air) return true;
    for (const Route& r : routes_[static_cast<std::size_t>(from)]) {
        if (r.target == to) return true;
    }
    return false;
}

// Ground routes were measured along their markers when the first view came. Air bases, and a
// ground pair without a route, get the straight line less the arrival radius, held at zero for
// bases that lie close.
double BattlePlanner::routeLength(int from, int to) const {
    const BaseView& a = view_.bases[static_cast<std::size_t>(from)];
    const BaseView& b = view_.bases[static_cast<std::size_t>(to)];
    if (!a.air) {
        for (const Route& r : routes_[static_cast<std::size_t>(from)]) {
            if (r.target == to) return r.length;
        }
    }
    return std::max(0.0, hypot2(a.x, a.y, b.x, b.y) - ArrivalRadius);
}

// Distance over speed, in frames: a ground route of 400 at speedK_ 1 takes 100 frames, an air path
// of 350 takes 50.
double BattlePlanner::ourTravel(int from, int to) const {
    const bool air = view_.bases[static_cast<std::size_t>(from)].air;
    return routeLength(from, to) / ((air ? 7.0 : 4.0) * speedK_);
}

// Opponents get no speed upgrade here, and their flyers cover 6 a frame against our 7 before the
// upgrade.
double BattlePlanner::enemyTravel(int from, int to) const {
    const bool air = view_.bases[static_cast<std::size_t>(from)].air;
    return routeLength(from, to) / (air ? 6.0 : 4.0);
}

// A unit strikes in full at a base of its own kind and at half strength at the other kind, so
// taking a ground base by air needs about twice the units.
double BattlePlanner::damage(int from, int to) const {
    return view_.bases[static_cast<std::size_t>(from)].air ==
                   view_.bases[static_cast<std::size_t>(to)].air
               ? 1.0
               : 0.5;
}

double BattlePlanner::rate(int i, Side owner) const {
    if (owner == Side::Neutral || mine_[static_cast<std::size_t>(i)]) return 0;
    const Estimate& e = est_[static_cast<std::size_t>(i)];
    const double r = e.rateKnown ? e.rate : UnknownRate * growthK_ * growthK_;
    return owner == Side::Us ? r : r * OpponentGrowth;
}

// A capHigh of 1e9 stands for a ceiling not yet found, hence the test against 1e8. Until one is
// found the base gets room for 4 warriors above its count or the highest count it was seen growing
// to, whichever is larger.
double BattlePlanner::capOf(int i) const {
    const Estimate& e = est_[static_cast<std::size_t>(i)];
    if (e.capHigh < 1e8) return e.capHigh;
    return std::max(e.capLow, view_.bases[static_cast<std::size_t>(i)].warriors) + 4;
}

// Half of what exceeds one warrior, rounded up: 10 warriors give 4.5, so 5 leave; 5 give 2; 1 or
// fewer give 0.
int BattlePlanner::groupSize(double warriors) const {
    int n = 0;
    while (n < (warriors - 1) / 2) ++n;
    return n;
}

// The units of one send as future arrivals. Unit k leaves 6k frames after the command, so with a
// travel of 100 a group of three lands 106, 112 and 118 frames after it. The first of a ground
// group is the leader, which the simulation lets do no damage. Too few warriors yield an empty
// list, so check before using front() or back().
std::vector<Arrival> BattlePlanner::groupArrivals(int from, int to, double sendAt,
                                                  double warriors) const {
    std::vector<Arrival> out;
    const int n = groupSize(warriors);
    const double travel = ourTravel(from, to);
    const bool air = view_.bases[static_cast<std::size_t>(from)].air;
    for (int k = 1; k <= n; ++k) {
        Arrival a;
        a.t = sendAt + ReleaseFrames * k + travel;
        a.owner = Side::Us;
        a.damage = damage(from, to);
        a.leader = !air && k == 1;
        a.unit = true;
        a.target = to;
        out.push_back(a);
    }
    return out;
}

// Returns a copy, so that callers can append trial arrivals without touching the real list.
std::vector<Arrival> BattlePlanner::known(int target) const {
    std::vector<Arrival> out;
    for (const Arrival& a : arrivals_) {
        if (a.target == target) out.push_back(a);
    }
    return out;
}

// The arrivals are copied into simArrivals_, a buffer shared by the simulations. Each run
// overwrites it, so runs must not overlap, const though the methods are.
BattlePlanner::SimResult BattlePlanner::simulate(int target, const std::vector<Arrival>& arrivals,
                                                 double until, double extra) const {
    simArrivals_.assign(arrivals.begin(), arrivals.end());
    return simulateSorted(target, until, extra);
}

BattlePlanner::SimResult BattlePlanner::simulateKnown(int target, double until,
                                                      double extra) const {
    simArrivals_.clear();
    for (const Arrival& a : arrivals_) {
        if (a.target == target) simArrivals_.push_back(a);
    }
    return simulateSorted(target, until, extra);
}

// Plays the buffer against one base from the last observed frame up to `until`, growing the count
// between arrivals. `extra` is a margin added to the defenders at the start, so a win must hold
// against that many more. The result gives the final owner and count, when the first owner lost
// the base, and the lowest count while that owner held it.
BattlePlanner::SimResult BattlePlanner::simulateSorted(int target, double until,
                                                       double extra) const {
    std::vector<Arrival>& arrivals = simArrivals_;
    std::sort(arrivals.begin(), arrivals.end(),
              [](const Arrival& a, const Arrival& b) { return a.t < b.t; });
    const BaseView& b = view_.bases[static_cast<std::size_t>(target)];
    SimResult r;
    Side owner = b.owner;
    double count = b.warriors + extra;
    double t = static_cast<double>(lastFrame_);
    const double cap = capOf(target);
    r.lowest = count;
    // Growth stops at the ceiling, but the last step may pass it by one frame's growth: with a cap
    // of 20 and g of 0.013 it ends at 20.013 at most. A count already above the cap, from warriors
    // that walked in, stays as it is.
    auto grow = [&](double dt) {
        if (dt <= 0) return;
        const double g = rate(target, owner);
        if (g > 0 && count < cap) count = std::min(count + g * dt, cap + g);
    };
    for (const Arrival& a : arrivals) {
        if (a.t > until) break;
        // An overdue arrival gives a negative span: nothing grows, the clock stays, and it takes
        // effect at the current time.
        grow(a.t - t);
        t = std::max(t, a.t);
        // A bomb can empty a base but not take it: the count stops at 0 and the owner stays.
        if (a.bomb) {
            count = std::max(0.0, count - a.damage);
        } else if (a.owner == owner) {
            count += 1;
        } else if (!a.leader) {
            // The base falls when the count drops below zero, not at zero. With 0.5 left, a strike
            // of 1 gives -0.5, and the new owner starts with 0.5 + 1 = 1.5.
            count -= a.damage;
            if (count < 0) {
                if (r.fallsAt < 0 && owner == b.owner) r.fallsAt = a.t;
                owner = a.owner;
                count = -count + 1;
            }
        }
        // While another side holds the base, its count says nothing about how close the first
        // owner came, so it is left out.
        if (owner == b.owner) r.lowest = std::min(r.lowest, count);
    }
    grow(until - t);
    r.owner = owner;
    r.count = count;
    return r;
}

// Gives 0 for a base that will have changed hands by then, so that a send planned from it comes
// out empty.
double BattlePlanner::countAt(int i, double t) const {
    const SimResult r = simulateKnown(i, t);
    return r.owner == view_.bases[static_cast<std::size_t>(i)].owner ? r.count : 0;
}

// At the default rate without upgrade a neutral growing base is worth 3 + 7.8 = 10.8 and an
// opponent's 20.7; a neutral mine is worth 3 + 8 = 11.
double BattlePlanner::worth(int i) const {
    const Estimate& e = est_[static_cast<std::size_t>(i)];
    const double r = mine_[static_cast<std::size_t>(i)] ? 0
                     : e.rateKnown                      ? e.rate
                                                        : UnknownRate * growthK_ * growthK_;
    double v = 3 + 600 * r;
    if (mine_[static_cast<std::size_t>(i)]) v += 8;
    if (hostile(view_.bases[static_cast<std::size_t>(i)].owner)) v += 6 + 300 * r;
    return v;
}

// How many warriors short our base `i` would be, holding `leftAfter`, if the strongest opponent
// base that reaches it and would want it (the ladder's first rung) threw its whole force at it.
double BattlePlanner::exposure(int i, double leftAfter) const {
    double worst = 0;
    for (std::size_t e = 0; e < view_.bases.size(); ++e) {
        const BaseView& en = view_.bases[e];
        const int ei = static_cast<int>(e);
        if (!hostile(en.owner) || en.warriors < 2 || !reaches(ei, i)) continue;
        // Passes over a base that the ladder's first rung would not lead here: it wants our count
        // plus 2 to be below its own.
        if (!(leftAfter + 2 < en.warriors)) continue;
        // The whole force is all but one warrior, and a ground group loses one strike to its
        // leader. With 12 ground warriors against 5 on our ground base, n is 11 and 10 strikes
        // land; if the last comes after 166 frames, growth at 0.013 lifts our 5 to about 7.2,
        // leaving us about 2.8 short.
        const int n = static_cast<int>(std::ceil(en.warriors - 1));
        const double strikes = (n - (en.air ? 0 : 1)) * damage(ei, i);
        const double t = enemyTravel(ei, i) + ReleaseFrames * n;
        const double have = leftAfter + rate(i, Side::Us) * t;
        if (strikes > have) worst = std::max(worst, strikes - have);
    }
    return worst;
}

// The opponents' ladder: the base an opponent base aims at, judged on the counts it saw.
int BattlePlanner::predictTarget(int source, const BattleView& before) const {
    // The counts must come from before the send: in the newer view the source has already dropped
    // to about one warrior.
    const BaseView& s = before.bases[static_cast<std::size_t>(source)];
    const double w = s.warriors;
    std::vector<int> cands;
    if (s.air) {
        for (std::size_t i = 0; i < before.bases.size(); ++i) cands.push_back(static_cast<int>(i));
    } else {
        for (const Route& r : routes_[static_cast<std::size_t>(source)]) cands.push_back(r.target);
    }
    // The first match in candidate order wins, not the weakest: view order for an air source,
    // route order for a ground one.
    auto first = [&](auto pred) {
        for (int c : cands) {
            if (pred(before.bases[static_cast<std::size_t>(c)])) return c;
        }
        return -1;
    };
    auto us = [](const BaseView& b) { return b.owner == Side::Us; };
    auto neutral = [](const BaseView& b) { return b.owner == Side::Neutral; };
    int t = -1;
    // An air source prefers air bases, ours before neutral, and then takes either kind if weaker
    // than itself. With 10 warriors it wants our air base below 9, while a ground source wants a
    // target below 8.
    if (s.air) {
        t = first([&](const BaseView& b) { return us(b) && b.air && b.warriors + 1 < w; });
        if (t < 0)
            t = first([&](const BaseView& b) { return neutral(b) && b.air && b.warriors < w; });
        if (t < 0) t = first([&](const BaseView& b) { return us(b) && b.warriors < w; });
        if (t < 0) t = first([&](const BaseView& b) { return neutral(b) && b.warriors < w; });
    } else {
        t = first([&](const BaseView& b) { return us(b) && b.warriors + 2 < w; });
        if (t < 0) t = first([&](const BaseView& b) { return neutral(b) && b.warriors + 2 < w; });
    }
    // Nothing is weak enough: take the first of ours, then the first neutral one, whatever its
    // count. -1 remains when the candidates hold neither.
    if (t < 0) t = first(us);
    if (t < 0) t = first(neutral);
    return t;
}

// Route steps from each of our bases to the nearest base that is not ours.
std::vector<int> BattlePlanner::frontDistance() const {
    const std::size_t n = view_.bases.size();
    std::vector<int> dist(n, 1000);
    for (std::size_t i = 0; i < n; ++i) {
        if (view_.bases[i].owner != Side::Us) dist[i] = 0;
    }
    // If A reaches B and B reaches an opponent, B gets 1 and A gets 2. 1000 stays where no chain
    // leads out. n rounds are enough, because a shortest chain passes a base at most once.
    for (std::size_t round = 0; round < n; ++round) {
        bool changed = false;
        for (std::size_t s = 0; s < n; ++s) {
            if (view_.bases[s].owner != Side::Us) continue;
            for (std::size_t t = 0; t < n; ++t) {
                if (!reaches(static_cast<int>(s), static_cast<int>(t))) continue;
                if (dist[t] + 1 < dist[s]) {
                    dist[s] = dist[t] + 1;
                    changed = true;
                }
            }
        }
        if (!changed) break;
    }
    return dist;
}

// Brings the expected arrivals in line with what the view says is still marching. It runs after
// this view's sends were added, so that the totals are compared with the full list.
void BattlePlanner::settle(std::uint64_t frame, const BattleView& view) {
    const double now = static_cast<double>(frame);
    // Thrown ants, carriers and bombs come on a fixed clock.
    std::erase_if(arrivals_, [now](const Arrival& a) { return !a.unit && a.t < now - 2; });
    // Travel times of marching units are estimates, so an overdue one is kept for 90 frames, 3 s,
    // before it is given up.
    std::erase_if(arrivals_, [now](const Arrival& a) { return a.unit && a.t < now - 90; });
    std::stable_sort(arrivals_.begin(), arrivals_.end(),
                     [](const Arrival& a, const Arrival& b) { return a.t < b.t; });
    // Marching units: as many are still on the way as the lists hold; the earliest have arrived.
    auto trim = [this](bool ours, int actual) {
        // If 8 of our units are listed and the view counts 5, the three earliest go; the sort
        // above is what puts the earliest in front. A list that is too short stays as it is, since
        // the totals do not tell where the others are heading.
        int expected = 0;
        for (const Arrival& a : arrivals_) {
            if (a.unit && (a.owner == Side::Us) == ours) ++expected;
        }
        for (auto it = arrivals_.begin(); it != arrivals_.end() && expected > actual;) {
            if (it->unit && (it->owner == Side::Us) == ours) {
                it = arrivals_.erase(it);
                --expected;
            } else {
                ++it;
            }
        }
    };
    trim(true, view.unitsUs);
    trim(false, view.unitsEnemy);
}

// Takes the next view and updates what the planner predicts from. The first call just sets up the
// routes and tables, as there is nothing to compare with; later calls learn from the difference.
// Frames must not run backwards, because the span between views is an unsigned subtraction.
void BattlePlanner::observe(std::uint64_t frame, const BattleView& view) {
    if (!haveView_) {
        view_ = view;
        haveView_ = true;
        lastFrame_ = frame;
        const std::size_t n = view.bases.size();
        routes_.assign(n, {});
        mine_.assign(n, false);
        est_.assign(n, {});
        for (std::size_t i = 0; i < n; ++i) {
            const BaseDef* def = findBase(level_, view.bases[i].name);
            if (def == nullptr) continue;
            mine_[i] = def->increment == 0;
            const Point from = positionOf(level_, def->name);
            for (const RouteDef& r : def->routes) {
                Route route;
                route.target = view.indexOf(r.target);
                // A route to a base that the view does not list is dropped, so stored targets are
                // valid indices.
                if (route.target < 0) continue;
                Point at = from;
                double len = 0;
                for (const std::string& m : r.markers) {
                    const Point p = positionOf(level_, m);
                    len += std::hypot(p.x - at.x, p.y - at.y);
                    at = p;
                }
                const Point to = positionOf(level_, r.target);
                len += std::hypot(to.x - at.x, to.y - at.y);
                // Legs of 100, 150 and 80 through two markers make 330, less 20 for the arrival
                // radius and 16 for the corners: 294.
                route.length = std::max(
                    0.0, len - ArrivalRadius - CornerCut * static_cast<double>(r.markers.size()));
                routes_[i].push_back(route);
            }
        }
        return;
    }
    // The tables are indexed by a base's position, so a view with another number of bases is
    // ignored and the old state kept.
    if (view.bases.size() != view_.bases.size()) return;
    const double dt = static_cast<double>(std::max<std::uint64_t>(1, frame - lastFrame_));
    const double now = static_cast<double>(frame);
    // Copied before it is replaced: the loop compares both views, and predictTarget judges the
    // older one.
    const BattleView before = view_;
    view_ = view;

    for (std::size_t i = 0; i < view.bases.size(); ++i) {
        const BaseView& p = before.bases[i];
        const BaseView& c = view.bases[i];
        const int ii = static_cast<int>(i);
        // A change of count tells nothing about growth when the base changed hands, is neutral or
        // a mine, or while the game is paused.
        if (p.owner != c.owner || c.owner == Side::Neutral || mine_[i] || view.paused) continue;
        Estimate& e = est_[i];
        const double d = c.warriors - p.warriors;
        // A rise passes for growth up to 0.12 a frame. With views 5 frames apart the limit is 0.6,
        // so a warrior walking in, a rise of 1, is not mistaken for it.
        if (d > 1e-9 && d <= 0.12 * dt) {
            // Stored in our terms: an opponent's base that gained 0.117 in 10 frames gives 0.0117
            // / 0.9 = 0.013.
            e.rate = d / dt / (c.owner == Side::Us ? 1.0 : OpponentGrowth);
            e.rateKnown = true;
            e.capLow = std::max(e.capLow, c.warriors);
            // Growth at or above the supposed ceiling disproves it, so the ceiling goes back to
            // unknown.
            if (e.capHigh <= e.capLow) e.capHigh = 1e9;
        } else if (d == 0 && c.warriors > 0 && c.warriors >= e.capLow) {
            e.capHigh = std::min(e.capHigh, c.warriors);
        }
        // An opponent's send: the base drops to a single warrior at once.
        if (hostile(c.owner) && p.warriors >= 1.9 && c.warriors <= 1.05 &&
            p.warriors - c.warriors >= 0.9) {
            // A drop from 7.4 to 1 is 6.4, which rounds to 6 units.
            const int n = static_cast<int>(std::lround(p.warriors - c.warriors));
            const int target = predictTarget(ii, before);
            if (trace_ != nullptr) {
                *trace_ << "  [" << frame << "] " << c.name << " sends " << n << " at "
                        << (target >= 0 ? view.bases[static_cast<std::size_t>(target)].name : "?")
                        << "\n";
            }
            if (target >= 0) {
                const double travel = enemyTravel(ii, target);
                for (int k = 1; k <= n; ++k) {
                    Arrival a;
                    // The send happened between the two views and is dated one frame before the
                    // newer one.
                    a.t = now - 1 + ReleaseFrames * k + travel;
                    a.owner = c.owner;
                    a.damage = damage(ii, target);
                    a.leader = !c.air && k == 1;
                    a.unit = true;
                    a.target = target;
                    arrivals_.push_back(a);
                }
            }
        }
    }

    // Our own sends, now that the source's count shows how many left.
    for (auto it = pending_.begin(); it != pending_.end();) {
        // Wait for a view later than the command, so that the source's count can show the units
        // gone.
        if (frame <= it->frame) {
            ++it;
            continue;
        }
        const BaseView& src = view.bases[static_cast<std::size_t>(it->from)];
        // What the base would hold without the send, less what it holds now: 10 before, 0.13 grown
        // in 10 frames and 5.13 now make 5 units gone. If the source was lost or nothing left, the
        // entry is dropped without arrivals.
        const double grown = rate(it->from, Side::Us) * static_cast<double>(frame - it->frame);
        const int n = static_cast<int>(std::lround(it->before + grown - src.warriors));
        if (n >= 1 && src.owner == Side::Us) {
            const double sendAt = static_cast<double>(it->frame);
            if (it->catapult) {
                for (int k = 1; k <= n; ++k) {
                    Arrival a;
                    a.t = sendAt + ReleaseFrames * k + ThrowFrames;
                    a.owner = Side::Us;
                    a.target = it->to;
                    arrivals_.push_back(a);
                }
            } else {
                // 2n + 1 is a count for which groupSize gives exactly n: a group of 5 is asked for
                // with 11 warriors.
                auto g = groupArrivals(it->from, it->to, sendAt, 2.0 * n + 1);
                g.resize(static_cast<std::size_t>(n));
                arrivals_.insert(arrivals_.end(), g.begin(), g.end());
            }
        }
        it = pending_.erase(it);
    }
    settle(frame, view);
    // view_ and lastFrame_ must move together, because a simulation starts from that count at that
    // frame.
    lastFrame_ = frame;
    // Written at frames divisible by 300, 10 s apart: U is ours, n neutral, E Enemy1 and F the
    // remaining side. Base names need at least four characters, because substr(4) throws on a
    // shorter one.
    if (trace_ != nullptr && frame % 300 == 0) {
        *trace_ << "  [" << frame << "] map:";
        for (const BaseView& b : view.bases) {
            const char* o = b.owner == Side::Us        ? "U"
                            : b.owner == Side::Neutral ? "n"
                            : b.owner == Side::Enemy1  ? "E"
                                                       : "F";
            *trace_ << " " << b.name.substr(4) << o << static_cast<int>(b.warriors);
        }
        *trace_ << " money " << static_cast<int>(view.money) << "\n";
    }
}

// Queued and not yet listed as arrivals: how many units leave shows in the count of a later view.
// `before` must be the source's count when the command is given, as observe works out the number
// from it.
void BattlePlanner::noteSend(int from, int to, std::uint64_t frame, double before, bool catapult) {
    pending_.push_back({from, to, frame, before, catapult});
}

// Ordered at frame 100, three carriers are expected at 160, 169 and 178, each bringing one
// warrior.
void BattlePlanner::noteCarriers(int to, std::uint64_t frame, int carriers) {
    for (int i = 0; i < carriers; ++i) {
        Arrival a;
        a.t = static_cast<double>(frame) + CarrierFrames + CarrierSpacing * i;
        a.owner = Side::Us;
        a.target = to;
        arrivals_.push_back(a);
    }
}

void BattlePlanner::noteBomb(int to, std::uint64_t frame, double damageDone) {
    Arrival a;
    a.t = static_cast<double>(frame) + BombFrames;
    a.owner = Side::Us;
    a.bomb = true;
    a.damage = damageDone;
    a.target = to;
    arrivals_.push_back(a);
}

// Sends the next group of an attack that needs several. decide returns this move as it stands,
// without weighing it against fresh ones. The plan ends when it expires, when the target is ours,
// or when what is already on the way will take it.
std::optional<Move> BattlePlanner::continuePlan(std::uint64_t frame) {
    if (plan_.target < 0) return std::nullopt;
    const int t = plan_.target;
    if (frame > plan_.expires || view_.bases[static_cast<std::size_t>(t)].owner == Side::Us) {
        plan_ = {};
        return std::nullopt;
    }
    const double now = static_cast<double>(frame);
    const SimResult r = simulateKnown(
        t, now + Horizon, hostile(view_.bases[static_cast<std::size_t>(t)].owner) ? 1 : 0.3);
    if (r.owner == Side::Us) {
        plan_ = {};
        return std::nullopt;
    }
    while (!plan_.senders.empty()) {
        const int s = plan_.senders.front();
        // Taken off before the checks, so a sender that is lost, too weak or out of reach is
        // passed over for good.
        plan_.senders.erase(plan_.senders.begin());
        const BaseView& b = view_.bases[static_cast<std::size_t>(s)];
        if (b.owner != Side::Us || b.warriors < 2 || !reaches(s, t)) continue;
        Move m;
        m.kind = Move::Kind::Send;
        m.from = s;
        m.to = t;
        m.score = 1;
        m.why = "plan";
        if (plan_.senders.empty()) plan_ = {};
        return m;
    }
    plan_ = {};
    return std::nullopt;
}

// Looks at our bases with opponents on the way to them and offers help where the base would fall
// or sink to 0.5 warriors or fewer. Other bases, the boom and reinforcements are tried
// independently, so one base can yield three moves.
void BattlePlanner::considerDefence(std::vector<Move>& moves, double now) {
    const BattleView& v = view_;
    for (std::size_t bi = 0; bi < v.bases.size(); ++bi) {
        const BaseView& b = v.bases[bi];
        const int B = static_cast<int>(bi);
        if (b.owner != Side::Us) continue;
        const std::vector<Arrival> base = known(B);
        bool threat = false;
        double lastEnemy = now;
        for (const Arrival& a : base) {
            if (a.owner != Side::Us) {
                threat = true;
                lastEnemy = std::max(lastEnemy, a.t);
            }
        }
        if (!threat) continue;
        const double until = lastEnemy + 30;
        const SimResult r = simulate(B, base, until);
        if (r.owner == Side::Us && r.lowest > 0.5) continue;
        const double value = worth(B) + b.warriors * 0.5;

        // Help from our other bases that gets there before the last blow.
        struct Helper {
            int s;
            std::vector<Arrival> g;
        };
        std::vector<Helper> helpers;
        for (std::size_t si = 0; si < v.bases.size(); ++si) {
            const int s = static_cast<int>(si);
            if (v.bases[si].owner != Side::Us || v.bases[si].warriors < 3 || !reaches(s, B))
                continue;
            auto g = groupArrivals(s, B, now, v.bases[si].warriors);
            // Judged by the group's first unit; its later ones may still land after the last blow.
            if (g.empty() || g.front().t > lastEnemy) continue;
            helpers.push_back({s, std::move(g)});
        }
        // Largest groups first, so that few senders are needed. Their arrivals add up from one
        // helper to the next until the base holds with more than 0.3 left, or three have been
        // tried.
        std::sort(helpers.begin(), helpers.end(),
                  [](const Helper& a, const Helper& c) { return a.g.size() > c.g.size(); });
        std::vector<Arrival> with = base;
        double cost = 0;
        std::vector<int> senders;
        for (const Helper& h : helpers) {
            with.insert(with.end(), h.g.begin(), h.g.end());
            senders.push_back(h.s);
            cost += 0.3 * static_cast<double>(h.g.size());
            const SimResult hr = simulate(B, with, until);
            if (hr.owner == Side::Us && hr.lowest > 0.3) {
                Move m;
                m.kind = Move::Kind::Send;
                m.from = senders.front();
                m.to = B;
                m.followers.assign(senders.begin() + 1, senders.end());
                // A base worth 10.8 with 6 warriors has a value of 13.8; one helper sending 5
                // costs 1.5, so the score is 27.6 / 4.5, about 6.1.
                m.score = 2 * value / (cost + 3);
                m.why = "defend";
                moves.push_back(m);
                break;
            }
            if (senders.size() >= 3) break;
        }
        // The boom: warriors at once.
        const AbilityView& boom = v.abilities[Boom];
        if (boom.charged && !boom.hidden && !boom.armed && v.money > boom.price) {
            std::vector<Arrival> w2 = base;
            // The boom brings loveNumber + 1 warriors together, reckoned to land one gap from now.
            for (int i = 0; i < static_cast<int>(v.loveNumber) + 1; ++i) {
                Arrival a;
                a.t = now + gap_;
                a.owner = Side::Us;
                a.target = B;
                w2.push_back(a);
            }
            const SimResult br = simulate(B, w2, until);
            if (br.owner == Side::Us && br.lowest > 0.3) {
                Move m;
                m.kind = Move::Kind::Boom;
                m.to = B;
                // Money is weighed against warriors at 12 to 1: a price of 60 counts as 5, so the
                // base above would score 27.6 / 8 = 3.45.
                m.score = 2 * value / (boom.price / 12 + 3);
                m.why = "defend with the boom";
                moves.push_back(m);
            }
        }
        const AbilityView& rf = v.abilities[Reinforcements];
        if (rf.charged && !rf.hidden && !rf.armed && v.money > rf.price) {
            std::vector<Arrival> w2 = base;
            for (int i = 0; i < static_cast<int>(v.reinforcementsAmount); ++i) {
                Arrival a;
                a.t = now + gap_ + CarrierFrames + CarrierSpacing * i;
                a.owner = Side::Us;
                a.target = B;
                w2.push_back(a);
            }
            const SimResult rr = simulate(B, w2, until);
            if (rr.owner == Side::Us && rr.lowest > 0.3) {
                Move m;
                m.kind = Move::Kind::Reinforce;
                m.to = B;
                m.score = 1.5 * value / (rf.price / 12 + 3);
                m.why = "defend with reinforcements";
                moves.push_back(m);
            }
        }
    }
}

// For a base that is not ours and that nothing on the way will take, finds groups that together
// would, or else a bomb followed by groups. At most one move per target comes out.
void BattlePlanner::considerAttacks(std::vector<Move>& moves, double now) {
    const BattleView& v = view_;
    std::vector<bool> falling(v.bases.size(), false);
    for (std::size_t i = 0; i < v.bases.size(); ++i) {
        if (v.bases[i].owner != Side::Us) continue;
        // A base that will itself be lost within 30 s does not send in these attacks.
        const SimResult r = simulateKnown(static_cast<int>(i), now + Horizon);
        falling[i] = r.owner != Side::Us;
    }
    for (std::size_t ti = 0; ti < v.bases.size(); ++ti) {
        const BaseView& target = v.bases[ti];
        const int T = static_cast<int>(ti);
        if (target.owner == Side::Us) continue;
        const std::vector<Arrival> base = known(T);
        // An opponent's base must fall even if it holds one warrior more than seen, a neutral one
        // with 0.3 more.
        const double margin = hostile(target.owner) ? 1.0 : 0.3;
        if (simulate(T, base, now + Horizon, margin).owner == Side::Us) continue;

        struct Cand {
            int s;
            double last;
        };
        std::vector<Cand> cands;
        for (std::size_t si = 0; si < v.bases.size(); ++si) {
            const int s = static_cast<int>(si);
            const BaseView& sb = v.bases[si];
            if (sb.owner != Side::Us || sb.warriors < 2 || falling[si] || !reaches(s, T)) continue;
            const int n = groupSize(sb.warriors);
            cands.push_back({s, now + ReleaseFrames * n + ourTravel(s, T)});
        }
        std::sort(cands.begin(), cands.end(),
                  [](const Cand& a, const Cand& b) { return a.last < b.last; });
        // Groups from the senders, nearest first, until the base falls (after `opening`).
        auto gather = [&](std::vector<Arrival> with, double opening, std::vector<int>& chosen,
                          double& cost, double& last) {
            cost = 0;
            last = now;
            for (const Cand& c : cands) {
                const double sendAt = now + opening + gap_ * static_cast<double>(chosen.size());
                // The count the source will have when its turn comes. A base lost by then counts
                // as 0 and gives an empty group, which is skipped.
                const double w = countAt(c.s, sendAt);
                auto g = groupArrivals(c.s, T, sendAt, w);
                if (g.empty()) continue;
                last = std::max(last, g.back().t);
                with.insert(with.end(), g.begin(), g.end());
                chosen.push_back(c.s);
                const double left = w - static_cast<double>(g.size());
                cost += static_cast<double>(g.size());
                // Besides the warriors sent, a source left open to attack costs the shortfall and
                // half its own worth.
                const double exp = exposure(c.s, left);
                if (exp > 0) cost += 0.5 * worth(c.s) + exp;
                // Played to one frame past the last landing, so that the whole group has struck.
                if (simulate(T, with, last + 1, margin).owner == Side::Us) return true;
                if (chosen.size() >= 4) break;
            }
            return false;
        };
        // The farthest goes first, so that the groups come together.
        auto farthestFirst = [&](std::vector<int>& chosen) {
            std::sort(chosen.begin(), chosen.end(),
                      [&](int a, int b) { return ourTravel(a, T) > ourTravel(b, T); });
        };
        std::vector<int> chosen;
        double cost = 0;
        double last = now;
        if (gather(base, 0, chosen, cost, last)) {
            farthestFirst(chosen);
            Move m;
            m.kind = Move::Kind::Send;
            m.from = chosen.front();
            m.to = T;
            m.followers.assign(chosen.begin() + 1, chosen.end());
            // A worth of 20.7 at a cost of 8, landing in 8 s, scores 20.7 / 12 / 1.2, about 1.44.
            // A wait of 40 s halves the score.
            const double seconds = (last - now) / 30;
            m.score = worth(T) / (cost + 4) / (1 + seconds / 40);
            m.why = "attack";
            moves.push_back(m);
            continue;
        }
        // Too strong for the groups alone: the bird bomber first, then the groups.
        const AbilityView& bird = v.abilities[Bomber];
        // A bomb cannot take a base, so it needs senders behind it.
        if (!hostile(target.owner) || !bird.charged || bird.hidden || bird.armed ||
            v.money <= bird.price || cands.empty()) {
            continue;
        }
        std::vector<Arrival> bombed = base;
        Arrival bomb;
        bomb.t = now + gap_ + BombFrames;
        bomb.owner = Side::Us;
        bomb.bomb = true;
        bomb.damage = v.birdDamage;
        bomb.target = T;
        bombed.push_back(bomb);
        // gather appends to chosen but resets cost and last itself. The groups are timed from two
        // gaps ahead, one gap after the bomber.
        chosen.clear();
        if (!gather(bombed, 2.0 * gap_, chosen, cost, last)) continue;
        farthestFirst(chosen);
        Move m;
        m.kind = Move::Kind::Bomber;
        m.to = T;
        // The bomber has no source base, so the whole list of senders becomes followers, with none
        // singled out in `from`.
        m.followers = chosen;
        const double seconds = (last - now) / 30;
        m.score = worth(T) / (cost + bird.price / 12 + 4) / (1 + seconds / 40);
        m.why = "bomb before the attack";
        moves.push_back(m);
    }
}

// Ability moves without follow-up sends. Reinforcements and the catapult are offered where they
// take a base together with what is already on the way; the bomb and the boom are scored by their
// effect alone.
void BattlePlanner::considerAbilities(std::vector<Move>& moves, double now) {
    const BattleView& v = view_;
    auto usable = [&v](Ability a, double reserve) {
        const AbilityView& ab = v.abilities[a];
        return ab.charged && !ab.hidden && !ab.armed && v.money > ab.price + reserve;
    };
    // Held back when the bomber or the boom is weighed: with reinforcements at 100 and a boom at
    // 50, the money must be above 150. Hidden reinforcements reserve nothing.
    const double rfPrice =
        v.abilities[Reinforcements].hidden ? 0 : v.abilities[Reinforcements].price;

    if (usable(Reinforcements, 0)) {
        const int amount = static_cast<int>(v.reinforcementsAmount);
        for (std::size_t ti = 0; ti < v.bases.size(); ++ti) {
            const int T = static_cast<int>(ti);
            if (v.bases[ti].owner == Side::Us) continue;
            std::vector<Arrival> with = known(T);
            const double margin = hostile(v.bases[ti].owner) ? 0.8 : 0.3;
            if (simulate(T, with, now + Horizon, margin).owner == Side::Us) continue;
            for (int i = 0; i < amount; ++i) {
                Arrival a;
                a.t = now + gap_ + CarrierFrames + CarrierSpacing * i;
                a.owner = Side::Us;
                a.target = T;
                with.push_back(a);
            }
            // With 5 carriers the last lands 36 frames after the first, and the window of 9 x 5 +
            // 2 = 47 covers it.
            if (simulate(T, with, now + gap_ + CarrierFrames + CarrierSpacing * amount + 2, margin)
                    .owner != Side::Us)
                continue;
            Move m;
            m.kind = Move::Kind::Reinforce;
            m.to = T;
            m.score = 1.3 * worth(T) / (v.abilities[Reinforcements].price / 12 + 3);
            m.why = "reinforcements take it";
            moves.push_back(m);
        }
    }
    if (usable(Catapult, 0)) {
        for (std::size_t si = 0; si < v.bases.size(); ++si) {
            const int s = static_cast<int>(si);
            const BaseView& sb = v.bases[si];
            if (sb.owner != Side::Us || sb.air || sb.warriors < 3) continue;
            const double w = countAt(s, now + gap_);
            // Half the warriors, rounded up: 9 give 5, where a marching group would be 4. No
            // reaches test follows, so a target needs no route from here.
            const int ants = static_cast<int>(std::ceil(w / 2));
            for (std::size_t ti = 0; ti < v.bases.size(); ++ti) {
                const int T = static_cast<int>(ti);
                if (v.bases[ti].owner == Side::Us) continue;
                std::vector<Arrival> with = known(T);
                const double margin = hostile(v.bases[ti].owner) ? 1.0 : 0.3;
                if (simulate(T, with, now + Horizon, margin).owner == Side::Us) continue;
                for (int k = 1; k <= ants; ++k) {
                    Arrival a;
                    a.t = now + gap_ + ReleaseFrames * k + ThrowFrames;
                    a.owner = Side::Us;
                    a.target = T;
                    with.push_back(a);
                }
                if (simulate(T, with, now + gap_ + ReleaseFrames * ants + ThrowFrames + 2, margin)
                        .owner != Side::Us)
                    continue;
                double cost = ants + v.abilities[Catapult].price / 12;
                const double exp = exposure(s, w - ants);
                if (exp > 0) cost += 0.5 * worth(s) + exp;
                Move m;
                m.kind = Move::Kind::Catapult;
                m.from = s;
                m.to = T;
                m.score = 1.2 * worth(T) / (cost + 4);
                m.why = "catapult takes it";
                moves.push_back(m);
            }
        }
    }
    if (usable(Bomber, rfPrice)) {
        const double dmg = v.birdDamage;
        for (std::size_t ti = 0; ti < v.bases.size(); ++ti) {
            const BaseView& t = v.bases[ti];
            const int T = static_cast<int>(ti);
            // The base must hold at least 60% of the bomb's damage: a bomb of 20 is not offered
            // against fewer than 12 warriors.
            if (!hostile(t.owner) || t.warriors < dmg * 0.6) continue;
            bool threatens = false;
            for (std::size_t bi = 0; bi < v.bases.size(); ++bi) {
                if (v.bases[bi].owner == Side::Us && reaches(T, static_cast<int>(bi)) &&
                    v.bases[bi].warriors + 2 < t.warriors)
                    threatens = true;
            }
            Move m;
            m.kind = Move::Kind::Bomber;
            m.to = T;
            // Scores the warriors destroyed, doubled if the base could strike at a weaker one of
            // ours: 15 warriors under a bomb of 20 at a price of 60 give 0.3 x 15 x 2 / 8 = 1.125.
            m.score = 0.3 * std::min(dmg, t.warriors) * (threatens ? 2 : 1) /
                      (v.abilities[Bomber].price / 12 + 3);
            m.why = "bomb";
            moves.push_back(m);
        }
    }
    if (usable(Boom, rfPrice)) {
        const auto front = frontDistance();
        int best = -1;
        double bestW = 1e9;
        for (std::size_t bi = 0; bi < v.bases.size(); ++bi) {
            // Our bases are at distance 1 or more, so this leaves those with a direct way to a
            // base that is not ours. The weakest of them gets the boom.
            if (v.bases[bi].owner != Side::Us || front[bi] > 1) continue;
            if (v.bases[bi].warriors < bestW) {
                bestW = v.bases[bi].warriors;
                best = static_cast<int>(bi);
            }
        }
        if (best >= 0) {
            Move m;
            m.kind = Move::Kind::Boom;
            m.to = best;
            m.score = 0.5 * (v.loveNumber + 1) / (v.abilities[Boom].price / 12 + 3);
            m.why = "boom";
            moves.push_back(m);
        }
    }
}

// Uses up idle warriors. The scores, 0.1 to 0.25, sit just above decide's floor of 0.05, so
// better-scored attacks and defences go first.
void BattlePlanner::considerGathering(std::vector<Move>& moves, const std::vector<int>& front) {
    const BattleView& v = view_;
    for (std::size_t si = 0; si < v.bases.size(); ++si) {
        const BaseView& s = v.bases[si];
        const int S = static_cast<int>(si);
        if (s.owner != Side::Us || s.warriors < 3) continue;
        const Estimate& e = est_[si];
        // An unknown ceiling is far too high to match, so such a base is not full. A mine counts
        // as full at once, since waiting adds nothing to it.
        const bool full = s.warriors >= e.capHigh - 0.05 || mine_[si];
        if (front[si] >= 2) {
            // A rear base sends its warriors towards the fighting.
            if (!full && s.warriors < 14) continue;
            int next = -1;
            for (std::size_t ti = 0; ti < v.bases.size(); ++ti) {
                if (v.bases[ti].owner != Side::Us || !reaches(S, static_cast<int>(ti))) continue;
                // The next base must be strictly nearer the front, so that warriors are not passed
                // back and forth between rear bases.
                if (front[ti] < front[si] &&
                    (next < 0 || front[ti] < front[static_cast<std::size_t>(next)]))
                    next = static_cast<int>(ti);
            }
            if (next < 0) continue;
            Move m;
            m.kind = Move::Kind::Send;
            m.from = S;
            m.to = next;
            m.score = full ? 0.25 : 0.12;
            m.why = "gather";
            moves.push_back(m);
        } else if (full && !mine_[si]) {
            // A full front base wears down its weakest neighbour rather than waste its growth.
            const double left = s.warriors - groupSize(s.warriors);
            // Hold back if what remains would draw an attack that the base could not withstand.
            if (exposure(S, left) > 0) continue;
            int best = -1;
            double least = 1e9;
            for (std::size_t ti = 0; ti < v.bases.size(); ++ti) {
                const int T = static_cast<int>(ti);
                if (v.bases[ti].owner == Side::Us || !reaches(S, T)) continue;
                // An opponent's base counts 3 higher, so a neutral one with 7 is preferred to an
                // opponent's with 5.
                const double c = v.bases[ti].warriors + (hostile(v.bases[ti].owner) ? 3 : 0);
                if (c < least) {
                    least = c;
                    best = T;
                }
            }
            if (best < 0) continue;
            Move m;
            m.kind = Move::Kind::Send;
            m.from = S;
            m.to = best;
            m.score = 0.1;
            m.why = "wear down";
            moves.push_back(m);
        }
    }
}

// Picks one move or none. The view passed in is just checked; the weighing uses the one stored by
// the last observe, so observe must have been given the same view first.
std::optional<Move> BattlePlanner::decide(std::uint64_t frame, const BattleView& view) {
    if (!haveView_ || view.bases.size() != view_.bases.size() || !view.mouseAviable) {
        return std::nullopt;
    }
    const double now = static_cast<double>(frame);
    std::vector<Move> moves;
    considerDefence(moves, now);
    // A running plan goes on when no defence move was found. Otherwise it waits, and is kept
    // unless the chosen move brings followers of its own.
    if (moves.empty()) {
        if (auto m = continuePlan(frame)) return m;
    }
    considerAttacks(moves, now);
    considerAbilities(moves, now);
    considerGathering(moves, frontDistance());
    if (moves.empty()) return std::nullopt;
    // max_element returns the first of equal scores, so ties go to defence, then attacks,
    // abilities and gathering.
    const auto best = std::max_element(
        moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.score < b.score; });
    if (best->score < 0.05) return std::nullopt;
    if (!best->followers.empty()) {
        plan_.target = best->to;
        plan_.senders = best->followers;
        // With a gap of 15 the plan lives 20 x 15 + 60 = 360 frames, 12 s.
        plan_.expires = frame + 20 * static_cast<std::uint64_t>(gap_) + 60;
    }
    if (trace_ != nullptr) {
        *trace_ << "  [" << frame << "] " << best->why << " "
                << (best->from >= 0 ? view_.bases[static_cast<std::size_t>(best->from)].name : "-")
                << " -> " << view_.bases[static_cast<std::size_t>(best->to)].name << " score "
                << best->score << "\n";
    }
    return *best;
}

}  // namespace kelvorn::bot

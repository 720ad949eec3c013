// Warriors on the march: where each one stands, the path it walks, how fast it goes and which
// base it is bound for. A send makes a group of units that appear one by one; once appeared, a
// unit steps towards the next point of its path every frame and arrives when it reaches the last.
// The units are plain values in a column per side; the display only follows them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/point.h"

namespace kelvorn::march {

// A unit this close to the point it heads for has reached it.
constexpr double ArrivalRadius = 20;

// The eight headings a unit shows, numbered as the frames of its clip; 0: none set yet.
enum Heading : int {
    NoHeading = 0,
    DownRight = 1,
    Down = 2,
    DownLeft = 3,
    Left = 4,
    UpLeft = 5,
    Up = 6,
    UpRight = 7,
    Right = 8,
};

// The heading of a walker for an offset towards its next point, with dy positive when the point
// lies higher on the screen: offsets of up to 30 pixels count as straight on.
int groundHeading(double dx, double dy);
// The heading of a flyer, by the slope of the offset. The divisions keep the semantics of 64-bit
// reals: a finite number over zero is infinite, and zero over zero fails every comparison.
int airHeading(double dx, double dy);

// Where a unit is and how it walks; the part of a unit the movement step reads and writes.
struct Walk {
    Point at;
    std::vector<Point> path;
    double speed = 0;  // pixels per frame
    int waypoint = 1;  // the index in `path` of the point it heads for
    int heading = NoHeading;

    // The point it heads for, or null when its path has no such point.
    const Point* nextPoint() const;
    // Turns towards the point it heads for by the walkers' rule, or the flyers'; nothing when it
    // heads for no point.
    void faceGround();
    void faceAir();
    // One step at `speed` times `factor`: true when it stands on the last point of its path (or
    // has none to head for). The step that reaches a point does not move; it turns the unit
    // towards the next one.
    bool step(double factor);
};

// One unit: its walk, who sent it and where it is bound. `Target` is how the level names a base.
template <class Target>
struct Unit : Walk {
    std::uint64_t id = 0;   // rising in the order the level made its units
    bool leader = false;    // the first of a ground group: its blow on an enemy base is shielded
    bool released = false;  // it has appeared and marches
    double cycleDraw = 0;   // the random draw made when it appeared (where its walk cycle starts)
    std::string type;       // the type of the base it came from
    std::string owner;      // "us", "enemy1" or "enemy2"
    Target target{};
};

// The units of one side in the order they were made (their ids rising). A movement pass keeps that
// order; the units that arrived leave the column once the pass is over.
template <class Target>
class Column {
public:
    using UnitType = Unit<Target>;

    // Adds a unit whose id is above every id in the column.
    void add(UnitType unit) { units_.push_back(std::move(unit)); }
    std::size_t size() const { return units_.size(); }
    bool empty() const { return units_.empty(); }
    const UnitType& operator[](std::size_t i) const { return units_[i]; }
    const UnitType& at(std::size_t i) const { return units_.at(i); }
    const UnitType& back() const { return units_.back(); }
    auto begin() const { return units_.begin(); }
    auto end() const { return units_.end(); }

    // The unit with this id, or null when it is not (or no longer) in the column.
    UnitType* find(std::uint64_t id) {
        auto it = std::lower_bound(units_.begin(), units_.end(), id,
                                   [](const UnitType& u, std::uint64_t v) { return u.id < v; });
        return it != units_.end() && it->id == id ? &*it : nullptr;
    }

    void clear() { units_.clear(); }
    // Takes the unit with this id out of the column (the others keep their order).
    void remove(std::uint64_t id) {
        if (const UnitType* unit = find(id)) units_.erase(units_.begin() + (unit - units_.data()));
    }

    // One movement step of every unit that has appeared, in column order, at `factor` times its
    // speed. `arrived(unit)` runs at once for each unit that stands on its last point; such a
    // unit leaves the column when the pass ends (also when `arrived` throws), and the others close
    // up behind. `arrived` must not add units to this column.
    template <class Arrived>
    void advance(double factor, Arrived&& arrived) {
        struct Sweep {
            std::vector<UnitType>& units;
            std::size_t kept = 0;
            std::size_t next = 0;
            bool arriving = false;  // `next` is arriving: it goes even when its arrival throws
            ~Sweep() {
                if (arriving) ++next;
                for (; next < units.size(); ++next, ++kept) {
                    if (kept != next) units[kept] = std::move(units[next]);
                }
                units.resize(kept);
            }
        } sweep{units_};
        constexpr std::size_t PathAhead = 4;  // the path points a crowd's walkers need soon
        for (; sweep.next < units_.size(); ++sweep.next) {
            if (sweep.next + PathAhead < units_.size()) {
                const std::vector<Point>& soon = units_[sweep.next + PathAhead].path;
                if (!soon.empty()) __builtin_prefetch(soon.data());
            }
            UnitType& unit = units_[sweep.next];
            if (unit.released && unit.step(factor)) {
                sweep.arriving = true;
                arrived(std::as_const(unit));
                sweep.arriving = false;
                continue;  // its slot is closed up
            }
            if (sweep.kept != sweep.next) units_[sweep.kept] = std::move(units_[sweep.next]);
            ++sweep.kept;
        }
    }

private:
    std::vector<UnitType> units_;
};

}  // namespace kelvorn::march

// Warriors on the march: where each one stands, the path it walks, how fast it goes and which
// base it is bound for. A send makes a group of units that appear one by one; once appeared, a
// unit steps towards the next point of its path every frame and arrives when it reaches the last.
// The units are plain values in a column per side; the display only follows them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/point.h"
#include "rules/battle_events.h"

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
    // towards the next one. The path is set before the first step and not changed after.
    bool step(double factor);

private:
    // The point it heads for, copied out of the path when it first steps towards it, so that the
    // steps in between read the unit alone.
    Point goal_;
    int goalFor_ = -1;  // the waypoint `goal_` holds; -1: none yet
};

// One unit: its walk, who sent it and where it is bound. `Target` is how the level names a base.
template <class Target>
struct Unit : Walk {
    std::uint64_t id = 0;   // rising in the order the level made its units
    bool leader = false;    // the first of a ground group: its blow on an enemy base is shielded
    bool released = false;  // it has appeared and marches (set through Column::release)
    double cycleDraw = 0;   // the random draw made when it appeared (where its walk cycle starts)
    bool fromAir = false;   // it came from an air base (and flies)
    OwnerId owner = OwnerId::Us;
    Target target{};
};

// The units of one side in the order they were made (their ids rising). A movement pass keeps that
// order; the units that arrived leave the column once the pass is over. The units stay where they
// were put (a slot each, reused once its unit is gone) and the order is a list of small entries
// (id, slot, whether it marches), so closing up behind the arrived moves an entry, not a unit.
template <class Target>
class Column {
public:
    using UnitType = Unit<Target>;

    class Iterator {
    public:
        // The standard's names for an iterator's types.
        // NOLINTBEGIN(readability-identifier-naming)
        using iterator_category = std::forward_iterator_tag;
        using value_type = UnitType;
        using difference_type = std::ptrdiff_t;
        using pointer = const UnitType*;
        using reference = const UnitType&;
        // NOLINTEND(readability-identifier-naming)
        Iterator(const Column* column, std::size_t i) : column_(column), i_(i) {}
        reference operator*() const { return (*column_)[i_]; }
        pointer operator->() const { return &(*column_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++i_;
            return was;
        }
        bool operator==(const Iterator& other) const { return i_ == other.i_; }

    private:
        const Column* column_;
        std::size_t i_;
    };

    // Adds a unit whose id is above every id in the column.
    void add(UnitType unit) {
        std::uint32_t slot = 0;
        if (free_.empty()) {
            slot = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back(std::move(unit));
        } else {
            slot = free_.back();
            free_.pop_back();
            slots_[slot] = std::move(unit);
        }
        order_.push_back({slots_[slot].id, slot, slots_[slot].released});
    }
    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    const UnitType& operator[](std::size_t i) const { return slots_[order_[i].slot]; }
    const UnitType& at(std::size_t i) const { return slots_[order_.at(i).slot]; }
    const UnitType& back() const { return slots_[order_.back().slot]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, order_.size()}; }

    // The unit with this id, or null when it is not (or no longer) in the column.
    const UnitType* find(std::uint64_t id) const {
        const std::size_t i = indexOf(id);
        return i < order_.size() ? &slots_[order_[i].slot] : nullptr;
    }

    // The unit with this id appears and marches from the next pass on, with the random draw of
    // where its walking cycle starts (`draw()`, called only when the unit is there); null when
    // it is not (or no longer) in the column.
    template <class Draw>
    const UnitType* release(std::uint64_t id, Draw&& draw) {
        const std::size_t i = indexOf(id);
        if (i >= order_.size()) return nullptr;
        UnitType& unit = slots_[order_[i].slot];
        unit.released = true;
        unit.cycleDraw = draw();
        order_[i].marching = 1;
        return &unit;
    }

    void clear() {
        slots_.clear();
        order_.clear();
        free_.clear();
    }
    // Takes the unit with this id out of the column (the others keep their order).
    void remove(std::uint64_t id) {
        const std::size_t i = indexOf(id);
        if (i >= order_.size()) return;
        freeSlot(order_[i].slot);
        order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // One movement step of every unit that has appeared, in column order, at `factor` times its
    // speed. `arrived(unit)` runs at once for each unit that stands on its last point; such a
    // unit leaves the column when the pass ends (also when `arrived` throws), and the others close
    // up behind. `arrived` must not add units to this column.
    template <class Arrived>
    void advance(double factor, Arrived&& arrived) {
        struct Sweep {
            Column& column;
            std::size_t kept = 0;
            std::size_t next = 0;
            bool arriving = false;  // `next` is arriving: it goes even when its arrival throws
            ~Sweep() {
                std::vector<Entry>& order = column.order_;
                if (arriving) column.freeSlot(order[next++].slot);
                for (; next < order.size(); ++next, ++kept) order[kept] = order[next];
                order.resize(kept);
            }
        } sweep{*this};
        // The units still waiting are passed over by their entry alone; the marching ones a few
        // places ahead are asked for, so that a crowd beyond the caches waits less on memory.
        constexpr std::size_t Ahead = 8;
        for (; sweep.next < order_.size(); ++sweep.next) {
            if (sweep.next + Ahead < order_.size()) {
                const Entry soon = order_[sweep.next + Ahead];
                if (soon.marching) __builtin_prefetch(&slots_[soon.slot]);
            }
            const Entry entry = order_[sweep.next];
            if (entry.marching) {
                UnitType& unit = slots_[entry.slot];
                if (unit.step(factor)) {
                    sweep.arriving = true;
                    arrived(std::as_const(unit));
                    sweep.arriving = false;
                    freeSlot(entry.slot);
                    continue;  // its place in the order is closed up
                }
            }
            order_[sweep.kept++] = entry;
        }
    }

private:
    // A unit's place in the order: its id (a look-up reads the order alone), its slot, and whether
    // it marches (so that a pass over the order leaves the waiting units' memory alone).
    struct Entry {
        std::uint64_t id;
        std::uint32_t slot : 31;
        std::uint32_t marching : 1;
    };

    // Where the unit with this id stands in the order, or size() when it is not there.
    std::size_t indexOf(std::uint64_t id) const {
        auto it = std::lower_bound(order_.begin(), order_.end(), id,
                                   [](const Entry& e, std::uint64_t v) { return e.id < v; });
        return it != order_.end() && it->id == id ? static_cast<std::size_t>(it - order_.begin())
                                                  : order_.size();
    }
    // Empties a slot (its path and target let go) for the next unit.
    void freeSlot(std::uint32_t slot) {
        slots_[slot] = UnitType{};
        free_.push_back(slot);
    }

    std::vector<UnitType> slots_;
    std::vector<Entry> order_;         // in the order of the units' ids
    std::vector<std::uint32_t> free_;  // slots to reuse
};

}  // namespace kelvorn::march

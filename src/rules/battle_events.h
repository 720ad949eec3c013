// What happened in a battle, as plain values: the level reports each send, strike, capture, unit
// lost, ability used, money earned and spent, the census of every second and the outcome to a
// sink handed in. The sink only listens: whatever it does, the battle plays the same.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rules/ability.h"

namespace kelvorn {

// Who holds a base or marches a unit, in the order the game names them everywhere (the owner
// art's frames, the console's owner names).
enum class OwnerId : std::uint8_t { Us, Neutral, Enemy1, Enemy2 };
inline constexpr std::size_t OwnerIds = 4;
// "us", "neutral", "enemy1", "enemy2".
std::string_view ownerIdName(OwnerId owner);
std::optional<OwnerId> ownerIdFromName(std::string_view name);
inline constexpr std::size_t indexOf(OwnerId owner) {
    return static_cast<std::size_t>(owner);
}

// The four paid abilities: the level's own kinds (rules/ability.h), by the names the console gives
// them.
using AbilityId = AbilityKind;
inline constexpr std::size_t AbilityIds = AbilityKindCount;
// "catapult", "boom", "bomber", "reinforcements".
std::string_view abilityIdName(AbilityId ability);
inline constexpr std::size_t indexOf(AbilityId ability) {
    return abilityIndex(ability);
}

// The level takes its census once a second of play: every this many frames, from its first.
inline constexpr std::uint64_t CensusFrames = 30;

namespace battle {

// Units set out from a base: `count` of them, from `from` to `to`.
struct Sent {
    OwnerId owner = OwnerId::Us;
    std::string from, to;
    int count = 0;
};
// A base was struck (by a unit, a thrown ant, a carrier or a bomb): `taken` warriors it lost
// (0 for a blow its shield held).
struct Struck {
    std::string base;
    double taken = 0;
};
// A base changed hands.
struct Captured {
    std::string base;
    OwnerId from = OwnerId::Neutral, to = OwnerId::Us;
};
// A marching unit died striking a base that was not its owner's.
struct UnitLost {
    OwnerId owner = OwnerId::Us;
};
// The player applied an ability to a base.
struct AbilityUsed {
    AbilityId ability = AbilityId::Catapult;
};
// The player's money grew (income, a mine's payout)...
struct MoneyEarned {
    double amount = 0;
};
// ...was paid for an ability (negative: a price given back when the arming is cancelled).
struct MoneySpent {
    double amount = 0;
};
// A frame of play is over: `frame` frames played in all (paused frames do not count).
struct Frame {
    std::uint64_t frame = 0;
};
// Each owner's warriors (in its bases and on the march) and bases held, after `frame` frames of
// play.
struct Census {
    std::uint64_t frame = 0;
    std::array<double, OwnerIds> warriors{};
    std::array<int, OwnerIds> bases{};
};
// The level gave a sound cue ("sndHit", "captureSnd", ...), as it hands it to the sound service.
struct Cue {
    std::string name;
};
// The level ended after `frame` frames of play.
struct Won {
    std::uint64_t frame = 0;
};
struct Lost {
    std::uint64_t frame = 0;
};

}  // namespace battle

using BattleEvent =
    std::variant<battle::Sent, battle::Struck, battle::Captured, battle::UnitLost,
                 battle::AbilityUsed, battle::MoneyEarned, battle::MoneySpent, battle::Frame,
                 battle::Census, battle::Cue, battle::Won, battle::Lost>;

// Where a level reports what happened, as it happens.
class BattleEventSink {
public:
    virtual ~BattleEventSink() = default;
    virtual void report(const BattleEvent& event) = 0;
};

// Hears nothing.
class NullEventSink final : public BattleEventSink {
public:
    void report(const BattleEvent&) override {}
};

// Keeps every event in order (tests, tools).
class RecordingEventSink final : public BattleEventSink {
public:
    void report(const BattleEvent& event) override { events.push_back(event); }
    // The events of one kind, in order.
    template <class T>
    std::vector<T> of() const {
        std::vector<T> out;
        for (const BattleEvent& e : events) {
            if (const T* t = std::get_if<T>(&e)) out.push_back(*t);
        }
        return out;
    }
    std::vector<BattleEvent> events;
};

// Passes every event on to several sinks, in the order they were added.
class EventFanOut final : public BattleEventSink {
public:
    void add(BattleEventSink& sink) { sinks_.push_back(&sink); }
    void report(const BattleEvent& event) override {
        for (BattleEventSink* sink : sinks_) sink->report(event);
    }

private:
    std::vector<BattleEventSink*> sinks_;
};

}  // namespace kelvorn

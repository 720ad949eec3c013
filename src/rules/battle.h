// The battle as the rules play it: the bases, the units on the march of each side, money and the
// four abilities, the opponents' timer, where the tutorials stand, and the frame that moves them
// on (`step`): the bases grow, the mines pay, both sides' units march and each arrival joins or
// strikes its base and may take it, the abilities' cooldowns count, a beaten side ends the level,
// and the income is paid. Timed rules run on the battle's own clock (`schedule`). What happens
// goes out as events to the sink handed in, and to the level that shows the battle through the
// hooks below: those of the looks only show what the rules decided; the others tell the level
// that a tutorial's ability was applied or that the level has ended.
//
// `Target` is how the level names a base: a pointer-like handle to its record (`BaseHandle`),
// which holds the rules' BaseState and tells where the base stands and what routes leave it.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/point.h"
#include "platform/random.h"
#include "rules/ability.h"
#include "rules/arrival.h"
#include "rules/base_growth.h"
#include "rules/base_list.h"
#include "rules/base_state.h"
#include "rules/battle_events.h"
#include "rules/bomb_fuse.h"
#include "rules/level_outcome.h"
#include "rules/march.h"
#include "rules/opponent_turn.h"
#include "rules/schedule.h"

namespace kelvorn {

// A handle to one of the level's bases: its BaseState, where it stands, and the routes that leave
// it (each one's destination name, the points a group walks along it, whether it ends on a given
// base).
template <class T>
concept BaseHandle = requires(const T& t, std::size_t i) {
    { *t } -> std::convertible_to<const BaseState&>;
    { t->x() } -> std::convertible_to<double>;
    { t->y() } -> std::convertible_to<double>;
    {static_cast<bool>(t)};
    { t->routeCount() } -> std::convertible_to<std::size_t>;
    { t->routeName(i) } -> std::convertible_to<std::string_view>;
    { t->routePoints(i) } -> std::convertible_to<std::vector<Point>>;
    { t->routeEndsAt(i, *t) } -> std::convertible_to<bool>;
};

template <BaseHandle Target>
class Battle {
public:
    using BaseRecord = std::remove_cvref_t<decltype(*std::declval<Target>())>;
    using UnitType = march::Unit<Target>;
    using ColumnType = march::Column<Target>;

    // Distances and timings of the march.
    static constexpr double ReleaseInterval = 0.2;  // seconds between the units of a group
    static constexpr double PlayerGroundSpeed = 4;
    static constexpr double PlayerAirSpeed = 7;
    static constexpr double EnemyGroundSpeed = 4;
    static constexpr double EnemyAirSpeed = 6;
    // A unit this close to its waypoint has reached it.
    static constexpr double ArrivalRadius = march::ArrivalRadius;
    // Mine steps between two payouts (one step a frame for each own mine).
    static constexpr double MinePeriod = 60;
    // A frame's income is the income unit over this.
    static constexpr double IncomeDivisor = 1000;
    // The abilities' timings: the catapult's ants, a fifth of a second apart, fly for two
    // seconds; the bomb falls 0.7 s after the press; the carriers, 0.3 s apart, fly in for two
    // seconds, and a second hum follows 4 s plus their spacing after the first.
    static constexpr double ThrowInterval = 0.2;
    static constexpr double ThrowFlight = 2;
    static constexpr double BombDelay = 0.7;
    static constexpr double CarrierInterval = 0.3;
    static constexpr double CarrierFlight = 2;
    static constexpr double HumRepeat = 4;
    // The tutorials that teach the abilities, and what their lessons change.
    static constexpr int CatapultTutorial = 5;
    static constexpr int ReinforcementsTutorial = 6;
    static constexpr int BoomTutorial = 7;
    static constexpr int BomberTutorial = 9;
    static constexpr double TutorialBoomBonus = 3;   // the boom's lesson adds this many on top
    static constexpr double TutorialBombDamage = 6;  // the bomb's lesson kills exactly this many
    static constexpr double TutorialCarriers = 5;    // the carriers' lesson sends this many

    // The random numbers the battle draws (spreads, walking cycles, bursts), and where it reports
    // what happens (null: nobody listens).
    Battle(Random& random, BattleEventSink* events) : random_(random) {
        if (events != nullptr) events_ = events;
    }
    virtual ~Battle() = default;
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    // --- the course of the level -------------------------------------------------------------
    bool levelStarted = false;  // the level has started; gates activator clicks
    bool levelPaused = false;
    bool basePressesOn = true;  // base presses are accepted
    // The battle's clock of timed rules, stepped at the start of every frame the level lives,
    // paused or not: the groups' units appearing, the opponents' turns, the abilities' landings
    // and arrivals, the tutorials' waits.
    Schedule schedule;

    // --- bases and units -----------------------------------------------------------------------
    BaseList<Target> baseMap;
    ColumnType playerUnits;    // the player's units on the march, in creation order
    ColumnType opponentUnits;  // the opponents' units

    double groupSpread = 3;
    double stepSpeedFactor = 1;
    double growthFactor = 1;
    double playerSpeedUpgrade = 1;  // the unit-speed upgrade, on the player's units
    double opponentPeriod = 0;      // seconds between the opponents' turns; 0: not started
    ScheduleHandle opponentTurnCall;
    std::vector<double> experienceTable;

    // --- money and abilities -------------------------------------------------------------------
    double money = 0;
    double moneyIncrement = 0;
    double minePause = 30;  // mine steps to the next payout; the first comes sooner
    // The four abilities' cooldowns, prices and arming, one record per kind.
    Abilities abilities;
    double bombDamage = 0;
    double boomWarriors = 0;
    double reinforcementsAmount = 0;
    // The bird's bombs on their way down, counted at the end of each frame the level is on the
    // stage.
    BombFuses bombFuses;

    // --- tutorials -----------------------------------------------------------------------------
    double tutorialNumber = 1;
    bool tutorialMode = false;
    unsigned tutorialStepIndex = 0;
    // Whether tutorial `tutorial` is running (each ability has its own: 5 catapult, 6
    // reinforcements, 7 population boom, 9 bird bomber).
    bool abilityTutorialRunning(int tutorial) const {
        return tutorialMode && tutorialNumber == tutorial;
    }

    // --- the frame -----------------------------------------------------------------------------
    // One frame of play (nothing while paused): the census of every second, growth and the
    // mines, the march of both sides, the cooldowns, the outcome, the income.
    void step() {
        if (levelPaused) return;
        // The census of every second of play, taken before the frame: after 0, 30, 60 ... frames.
        if (framesPlayed_ % CensusFrames == 0) events_->report(census());
        ++framesPlayed_;

        for (const Target& base : baseMap) {
            grow(*base);
            if (base->increment == 0 && owner::isUs(base->ownerCode)) addMoneyFromMine();
        }
        basesGrown();
        movePlayerUnits();
        moveOpponentUnits();
        countCooldowns();
        cooldownsCounted();
        testLose();
        testWin();
        addMoney();
        events_->report(battle::Frame{framesPlayed_});
    }
    // One whole frame of a battle played on its own (tools, tests): the calls its clock makes,
    // then the frame's rules. A level steps the clock at the start of the frame and the rules
    // later in it.
    void advanceFrame() {
        schedule.step();
        step();
    }
    // A frame of every ability's cooldown.
    void countCooldowns() {
        for (AbilityKind kind : CooldownOrder) abilities[kind].countFrame();
    }
    // Frames of play so far: the steps that ran unpaused.
    std::uint64_t framesPlayed() const { return framesPlayed_; }

    // Growth of one base for one frame. The stored increment already carries the growth
    // upgrade from registration; the battle's growth factor applies once more here.
    void grow(BaseRecord& base) {
        const growth::Side side = owner::isEnemy(base.ownerCode) ? growth::Side::Opponent
                                  : owner::isUs(base.ownerCode)  ? growth::Side::Player
                                                                 : growth::Side::Nobody;
        base.warriorCount = growth::grownWarriors(
            {base.warriorCount, base.warriorCap, base.increment, side}, growthFactor);
    }

    // --- sending -------------------------------------------------------------------------------
    // A group sets out from `source` to `target` along `waypoints` (a ground route's points; air
    // groups fly straight): the player sends half of all but one warrior, halves rounded up, an
    // opponent all but one. The units appear one by one, ReleaseInterval apart.
    void sendGroup(const Target& source, const Target& target, const std::vector<Point>& waypoints,
                   bool opponent) {
        if (!source || !target) return;
        const double groupSize =
            opponent ? source->warriorCount - 1 : (source->warriorCount - 1) / 2;
        std::vector<std::uint64_t> group;
        for (int made = 0; made < groupSize; ++made) {
            source->warriorCount -= 1;
            group.push_back(makeUnit(source, target, waypoints, made + 1, opponent));
        }
        releaseGroup(group, opponent);
        reportSent(*source, *target, static_cast<int>(group.size()), opponent);
    }
    // Puts a unit on the march for its side, numbered after every unit made so far; its id.
    std::uint64_t addUnit(UnitType unit, bool opponent) {
        unit.id = nextUnitId_++;
        unitMade(unit, opponent);
        const std::uint64_t id = unit.id;
        (opponent ? opponentUnits : playerUnits).add(std::move(unit));
        return id;
    }
    // The pending series that makes an opponent's group, this unit's, appear one by one (it waits
    // while the level is paused), or an empty handle.
    ScheduleHandle opponentRelease(const UnitType& unit) const {
        for (const Release& r : opponentReleases_) {
            if (r.firstId <= unit.id && unit.id <= r.lastId) return r.handle;
        }
        return {};
    }
    // The opponents' groups still to appear wait while the level is paused, and go on after.
    void holdOpponentReleases(bool held) {
        for (Release& r : opponentReleases_) {
            if (held) {
                r.handle.pause();
            } else {
                r.handle.resume();
            }
        }
    }

    // --- the march and arrivals ----------------------------------------------------------------
    // Every unit steps in column order, and an arrival is resolved at once; the units that
    // arrived leave the column once the pass is over. Nothing an arrival does looks at the
    // columns.
    void movePlayerUnits() {
        playerUnits.advance(stepSpeedFactor,
                            [this](const UnitType& unit) { resolveArrival(unit); });
        columnMarched(false);
    }
    void moveOpponentUnits() {
        opponentUnits.advance(stepSpeedFactor,
                              [this](const UnitType& unit) { resolveArrival(unit); });
        columnMarched(true);
    }
    // The unit at `index` of a side arrives at once and leaves.
    void removePlayerUnit(std::size_t index) { removeUnit(false, index); }
    void removeOpponentUnit(std::size_t index) { removeUnit(true, index); }

    // A unit reaches its target: it joins a base of its owner and type, or strikes it (a
    // leader's blow on an opponent's base is shielded), and the base may change hands.
    void resolveArrival(const UnitType& unit) {
        // What the arrival needs is read first: the unit is not looked at again.
        const Target target = unit.target;
        if (!target) return;
        BaseRecord& base = *target;
        const std::string_view who = ownerIdName(unit.owner);
        const combat::Arrival arrival =
            combat::resolveArrival({.warriors = base.warriorCount,
                                    .sameOwner = base.ownerCode == who,
                                    .sameType = unit.fromAir == (base.type == basetype::Air),
                                    .leader = unit.leader});
        if (arrival.kind == combat::Arrival::Kind::Joined) {
            base.warriorCount = arrival.afterBlow;
        } else {
            playSnd("sndHit");
            const bool shielded = arrival.kind == combat::Arrival::Kind::Shielded;
            if (!shielded) base.warriorCount = arrival.afterBlow;
            struck(base, arrival.taken, shielded);
            if (arrival.unitLost) events_->report(battle::UnitLost{unit.owner});
        }
        if (arrival.captured) captureBase(base, who);
        // Where the burst of the blow shows: four draws, made whether or not it is shown.
        std::array<double, 4> draws{};
        for (double& d : draws) d = random_.next();
        hitBurst({base.x(), base.y()}, draws);
    }
    // A blow took `taken` warriors from `base` (0 when its shield held it).
    void struck(BaseRecord& base, double taken, bool shielded = false) {
        baseStruck(base, taken, shielded);
        events_->report(battle::Struck{base.baseName, taken});
    }
    // The capture: owner to `who`, the count to −count + 1.
    void captureBase(BaseRecord& base, std::string_view who) {
        events_->report(battle::Captured{base.baseName,
                                         ownerIdFromName(base.ownerCode).value_or(OwnerId::Neutral),
                                         ownerIdFromName(who).value_or(OwnerId::Neutral)});
        playSnd("captureSnd");
        base.ownerCode = std::string(who);
        base.warriorCount = combat::warriorsAfterCapture(base.warriorCount);
        baseCaptured(base);
    }

    // --- money ---------------------------------------------------------------------------------
    // Money earned by the player (income, mines), reported as earned.
    void earnMoney(double amount) {
        money += amount;
        events_->report(battle::MoneyEarned{amount});
    }
    void addMoney() { earnMoney(moneyIncrement / IncomeDivisor); }
    // One counter for all mines: m own mines move it m steps per frame.
    void addMoneyFromMine() {
        if (minePause <= 0) {
            earnMoney(moneyIncrement);
            minePause = MinePeriod;
        } else {
            minePause -= 1;
        }
    }

    // --- the abilities (rules/battle_abilities.h) ----------------------------------------------
    // A press on an ability's button: it arms the ability when the player has more money than
    // its price and it is charged (the price is paid), takes an arming back (the price returns),
    // or is refused, saying what was missing.
    struct Arming {
        enum class Outcome { Cancelled, Armed, Refused };
        Outcome outcome = Outcome::Refused;
        bool shortOfMoney = false;
        bool notCharged = false;
    };
    Arming pressAbility(AbilityKind kind);
    // The armed abilities applied: the catapult throws half of `source`'s warriors onto
    // `target`, the boom adds warriors to an own base, the bird's bomb falls on `target`, the
    // carriers fly to `target`. Each reports its use, restarts its cooldown and ends its arming.
    void catapult(const Target& source, const Target& target);
    void boom(BaseRecord& base);
    void bomb(const Target& target);
    void reinforce(const Target& target);
    // A thrown ant lands on `target`; a carrier arrives there, with the random spread of where
    // it flies off to.
    void landThrownAnt(const Target& target);
    Point carrierArrives(const Target& target);

    // --- opponents -----------------------------------------------------------------------------
    // The opponents' attacks: all but one warrior of `source`, on foot along its route to
    // `target` (none: nothing happens) or by air.
    void attackGround(const Target& source, const Target& target) {
        if (!source || !target) return;
        std::optional<std::size_t> chosen;
        for (std::size_t i = 0; i < source->routeCount(); ++i) {
            if (source->routeName(i) == target->baseName) chosen = i;
        }
        if (!chosen) return;
        sendGroup(source, target, source->routePoints(*chosen), true);
    }
    void attackAir(const Target& source, const Target& target) {
        if (!source || !target) return;
        sendGroup(source, target, {}, true);
    }
    // The opponents' view of the bases (the null entries left out, the order kept), for their
    // ladder; `records` receives the base behind each entry. A route ends at the last base it
    // ends on, or at none.
    std::vector<opponents::BaseView> opponentsView(std::vector<Target>& records) const {
        records.clear();
        for (const Target& base : baseMap) {
            if (base) records.push_back(base);
        }
        std::vector<opponents::BaseView> view;
        view.reserve(records.size());
        for (const Target& base : records) {
            opponents::BaseView& v = view.emplace_back();
            v.name = base->baseName;
            v.owner = ownerIdFromName(base->ownerCode);
            v.kind = base->type == basetype::Ground ? opponents::BaseKind::Ground
                     : base->type == basetype::Air  ? opponents::BaseKind::Air
                                                    : opponents::BaseKind::Other;
            v.warriors = base->warriorCount;
            v.cap = base->warriorCap;
            // Only the opponents' ground bases read their routes.
            if (!owner::isEnemy(base->ownerCode) || v.kind != opponents::BaseKind::Ground) continue;
            for (std::size_t r = 0; r < base->routeCount(); ++r) {
                v.routeNames.emplace_back(base->routeName(r));
                std::optional<std::size_t> end;
                for (std::size_t i = 0; i < records.size(); ++i) {
                    if (base->routeEndsAt(r, *records[i])) end = i;
                }
                v.routeEnds.push_back(end);
            }
        }
        return view;
    }
    // One opponent turn over the bases, in their visiting order (rules/opponent_turn.h): true
    // when a base acted (the others are then skipped).
    bool opponentsTurn() {
        std::vector<Target> records;
        const opponents::Turn turn = opponents::decideTurn(opponentsView(records));
        for (const opponents::Send& send : turn.sends) {
            if (send.air) {
                attackAir(records[send.from], records[send.to]);
            } else {
                attackGround(records[send.from], records[send.to]);
            }
        }
        return turn.actor.has_value();
    }
    // Starts the opponents' chain of turns, replacing any turn still pending, so that one chain
    // runs at a time. The first start fixes the period for the whole level; later starts (after
    // a pause, or a tutorial's end) reuse it.
    void startOpponentTimer(double period) {
        if (opponentPeriod == 0) opponentPeriod = period;
        opponentTurnCall.kill();
        opponentTurnCall = bookOpponentTurn(opponentPeriod);
    }
    void takeOpponentTurn(double period) {
        // A turn that comes due during a pause ends the chain; the resume starts a new one.
        if (levelPaused) return;
        // The next turn is booked first, so a turn that fails does not stop the timer. It takes
        // the place of whatever turn was pending (none, when this call is the chain's own).
        opponentTurnCall.kill();
        opponentTurnCall = bookOpponentTurn(period);
        ++opponentTurnsTaken_;
        try {
            opponentsTurn();
        } catch (const std::exception& e) {
            logLine(std::string("opponent turn failed: ") + e.what());
        }
    }
    // Whether the level has started the opponents' timer (its period is fixed from then on).
    bool opponentTimerStarted() const { return opponentPeriod != 0; }
    // Opponent turns made since the level started.
    std::uint64_t opponentTurnsTaken() const { return opponentTurnsTaken_; }
    // Frames until the pending opponent turn comes due (at least 1), or none when no turn is
    // pending.
    std::optional<std::uint64_t> framesToNextOpponentTurn() const {
        if (!opponentTurnCall.active()) return std::nullopt;
        return std::max<std::uint64_t>(1, opponentTurnCall.framesLeft());
    }

    // --- outcome -------------------------------------------------------------------------------
    // A side is beaten when it holds no base and has at most one unit on the march.
    void testWin() {
        if (levelPaused) return;
        if (!outcome::sideBeaten(anyBaseOf(true), opponentUnits.size())) return;
        levelWon();
    }
    void testLose() {
        if (levelPaused) return;
        if (!outcome::sideBeaten(anyBaseOf(false), playerUnits.size())) return;
        levelLost();
    }

    // --- what happened -------------------------------------------------------------------------
    // The sink the battle reports to (one that hears nothing when none was handed in).
    BattleEventSink& events() const { return *events_; }
    // Each owner's warriors (in its bases and on the march) and bases held, now.
    battle::Census census() const {
        const auto ownerOf = [](std::string_view who) {
            return ownerIdFromName(who).value_or(OwnerId::Neutral);
        };
        battle::Census c;
        c.frame = framesPlayed_;
        for (const Target& base : baseMap) {
            const std::size_t i = indexOf(ownerOf(base->ownerCode));
            c.warriors[i] += base->warriorCount;
            c.bases[i] += 1;
        }
        c.warriors[indexOf(OwnerId::Us)] += static_cast<double>(playerUnits.size());
        for (const UnitType& unit : opponentUnits) c.warriors[indexOf(unit.owner)] += 1;
        return c;
    }
    // Reports a cue, and hands it to whoever plays the sounds.
    void playSnd(std::string_view cue) const {
        cueHeard(cue);
        events_->report(battle::Cue{std::string(cue)});
    }
    Random& random() const { return random_; }

protected:
    // --- what the level shows of the battle (looks only; none of them changes a rule) --------
    // A cue to be heard.
    virtual void cueHeard(std::string_view cue) const { (void)cue; }
    // A unit was made, appeared, or left its column without a movement pass.
    virtual void unitMade(const UnitType& unit, bool opponent) { (void)unit, (void)opponent; }
    virtual void unitAppeared(const UnitType& unit, bool opponent) { (void)unit, (void)opponent; }
    virtual void unitRemoved(std::uint64_t id, bool opponent) { (void)id, (void)opponent; }
    // A side's movement pass is over (its arrived units have left the column).
    virtual void columnMarched(bool opponent) { (void)opponent; }
    // The bases have grown this frame.
    virtual void basesGrown() {}
    // The cooldowns have counted this frame.
    virtual void cooldownsCounted() {}
    // A blow on a base, a base changed hands, the burst of a blow at `at` with its four draws.
    virtual void baseStruck(BaseRecord& base, double taken, bool shielded) {
        (void)base, (void)taken, (void)shielded;
    }
    virtual void baseCaptured(BaseRecord& base) { (void)base; }
    virtual void hitBurst(Point at, const std::array<double, 4>& draws) { (void)at, (void)draws; }
    // The abilities' flights, to be shown: an ant thrown from `start` towards `target` with its
    // random spread, setting out after `delay` seconds; a carrier (numbered from 1) setting out
    // for `target` with its spread, and arriving, with the spread of where it flies off to; the
    // boom on a base.
    virtual void antThrown(Point start, Point target, Point spread, double delay) {
        (void)start, (void)target, (void)spread, (void)delay;
    }
    virtual void carrierSent(std::uint64_t carrier, Point target, Point spread, double delay) {
        (void)carrier, (void)target, (void)spread, (void)delay;
    }
    virtual void carrierArrived(std::uint64_t carrier, Point away) { (void)carrier, (void)away; }
    virtual void boomed(BaseRecord& base) { (void)base; }
    // --- what the level does in turn ------------------------------------------------------------
    // An ability was applied while its tutorial runs (the tutorial moves on).
    virtual void abilityAppliedInTutorial(int tutorial) { (void)tutorial; }
    // The player has won, or lost: the level ends.
    virtual void levelWon() {}
    virtual void levelLost() {}
    // A line for the game's log (an opponents' turn that failed).
    virtual void logLine(std::string_view line) const { (void)line; }

    // Reports a send of `count` units (none: nothing to report).
    void reportSent(const BaseRecord& source, const BaseRecord& target, int count, bool opponent) {
        if (count <= 0) return;
        const OwnerId who =
            opponent ? ownerIdFromName(source.ownerCode).value_or(OwnerId::Neutral) : OwnerId::Us;
        events_->report(battle::Sent{who, source.baseName, target.baseName, count});
    }

private:
    // The order in which the cooldowns are counted (and the buttons drawn).
    static constexpr std::array<AbilityKind, AbilityKindCount> CooldownOrder{
        AbilityKind::Reinforcements, AbilityKind::Boom, AbilityKind::Bomber, AbilityKind::Catapult};
    // The spread of an ability's piece: the difference of two uniform draws (first minus second)
    // times 50.
    double spreadDraw() {
        const double first = random_.next();
        const double second = random_.next();
        return (first - second) * AbilitySpread;
    }
    static constexpr double AbilitySpread = 50;
    // Spread multipliers of a unit's path: ground units walk their route shifted along the
    // diagonal, the player's flyers spread around both ends, the opponents' flyers spread wider.
    static constexpr double GroundSpread = 6;
    static constexpr double PlayerAirSpread = 5;
    static constexpr double EnemyAirSpread = 18;

    // Makes one unit of a group (`rank` counts from 1) and puts it on the march; its id.
    std::uint64_t makeUnit(const Target& source, const Target& target,
                           const std::vector<Point>& waypoints, int rank, bool enemy) {
        const bool air = source->type == basetype::Air;
        UnitType unit;
        if (enemy) {
            unit.speed = air ? EnemyAirSpeed : EnemyGroundSpeed;
            unit.owner = ownerIdFromName(source->ownerCode).value_or(OwnerId::Neutral);
        } else {
            unit.speed = (air ? PlayerAirSpeed : PlayerGroundSpeed) * playerSpeedUpgrade;
            unit.owner = OwnerId::Us;
        }
        unit.fromAir = air;
        unit.target = target;
        unit.waypoint = 1;
        unit.leader = !air && rank == 1;

        // The spread of this unit: draws a, b, c, d in that order.
        auto spread = [this] {
            const double a = random_.next();
            const double b = random_.next();
            return (a - b) * groupSpread;
        };
        double s = spread();
        double t = spread();

        auto& points = unit.path;
        if (!air) {
            points.reserve(waypoints.size());
            for (const Point& p : waypoints) {
                points.push_back({p.x + GroundSpread * s, p.y + GroundSpread * s});
            }
        } else if (!enemy) {
            points.push_back(
                {source->x() + PlayerAirSpread * s, source->y() + PlayerAirSpread * t});
            points.push_back(
                {target->x() + PlayerAirSpread * t, target->y() + PlayerAirSpread * s});
        } else {
            // Each end gets a pair of its own; the unit starts off by the pair of the last end.
            for (const Target* end : {&source, &target}) {
                s = spread();
                t = spread();
                points.push_back(
                    {(*end)->x() + EnemyAirSpread * s, (*end)->y() + EnemyAirSpread * s});
            }
        }

        if (points.empty()) {
            unit.at = {source->x() + s, source->y() + t};
        } else {
            unit.at = {points.front().x + s, points.front().y + t};
        }
        if (air && !enemy) {
            unit.faceAir();
        } else {
            unit.faceGround();
        }
        return addUnit(std::move(unit), enemy);
    }

    // The units of a group, in rank order, appear one by one on the battle's clock, the first
    // after ReleaseInterval; a unit that is gone by then is not released.
    void releaseGroup(const std::vector<std::uint64_t>& group, bool opponent) {
        if (group.empty()) return;
        const std::uint64_t interval = Schedule::framesFor(ReleaseInterval);
        ScheduleHandle release = schedule.series(
            interval, interval, static_cast<int>(group.size()), [this, opponent, group](int rank) {
                releaseUnit(opponent, group[static_cast<std::size_t>(rank)]);
            });
        if (!opponent) return;
        // The done series are dropped once the list has doubled since the last drop.
        if (opponentReleases_.size() >= 2 * releasesKept_ + 16) {
            std::erase_if(opponentReleases_, [](const Release& r) { return !r.handle.active(); });
            releasesKept_ = opponentReleases_.size();
        }
        opponentReleases_.push_back({group.front(), group.back(), release});
    }
    // A unit of the column appears (it may have arrived or gone by then: nothing happens).
    void releaseUnit(bool opponent, std::uint64_t id) {
        ColumnType& column = opponent ? opponentUnits : playerUnits;
        const UnitType* unit = column.release(id, [this] { return random_.next(); });
        if (unit != nullptr) unitAppeared(*unit, opponent);
    }
    void removeUnit(bool opponent, std::size_t index) {
        ColumnType& units = opponent ? opponentUnits : playerUnits;
        if (index >= units.size()) return;
        const std::uint64_t id = units[index].id;
        resolveArrival(units[index]);
        // The arrival never touches the columns, but the unit goes by its id rather than trust
        // that.
        units.remove(id);
        unitRemoved(id, opponent);
    }

    // Books the opponents' next turn, `seconds` from now.
    ScheduleHandle bookOpponentTurn(double seconds) {
        return schedule.afterSeconds(seconds, [this, seconds] { takeOpponentTurn(seconds); });
    }
    bool anyBaseOf(bool enemy) const {
        for (const Target& b : baseMap) {
            if (b && (enemy ? owner::isEnemy(b->ownerCode) : b->ownerCode == owner::Us)) {
                return true;
            }
        }
        return false;
    }

    Random& random_;
    NullEventSink noEvents_;
    BattleEventSink* events_ = &noEvents_;
    std::uint64_t framesPlayed_ = 0;
    std::uint64_t opponentTurnsTaken_ = 0;
    std::uint64_t nextUnitId_ = 1;
    std::uint64_t carriersSent_ = 0;
    // The opponents' groups still to appear, by their units' ids (the pause holds them; done
    // ones are dropped now and then).
    struct Release {
        std::uint64_t firstId = 0, lastId = 0;
        ScheduleHandle handle;
    };
    std::vector<Release> opponentReleases_;
    std::size_t releasesKept_ = 0;  // how many were left at the last drop
};

}  // namespace kelvorn

#include "rules/battle_abilities.h"  // IWYU pragma: export

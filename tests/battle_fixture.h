// A bare battlefield for rule tests: recording seam pieces, the shell's game state and one
// episode on the stage, with no host and no HUD. Bases are added with clips of the art library.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "art/library.h"
#include "battlefield/episode.h"
#include "platform/services.h"
#include "shell/main_class.h"

namespace kelvorn::testing {

// The seeded numbers, until a test scripts exact ones.
class SwitchableRandom final : public Random {
public:
    explicit SwitchableRandom(Random& seeded) : seeded_(seeded) {}
    double next() override {
        ++draws_;
        return script_ ? script_->next() : seeded_.next();
    }
    void script(std::initializer_list<double> values) {
        script_ = std::make_unique<ScriptedRandom>(values);
    }

    std::size_t draws() const { return draws_; }

private:
    Random& seeded_;
    std::size_t draws_ = 0;
    std::unique_ptr<ScriptedRandom> script_;
};

class BattleFixture : public ::testing::Test {
protected:
    Log log{false};
    RecordingSound sound;
    Runtime runtime;
    MemoryStoreProvider stores;
    RecordingTracker tracker;
    SeededRandom random{1};
    SwitchableRandom rng{random};  // rng.script({...}) for exact spreads
    Services services{runtime, sound, stores, tracker, rng, log};
    std::shared_ptr<MainClass> shell;
    std::shared_ptr<Episode> ep;

    void SetUp() override {
        shell = std::make_shared<MainClass>(services);
        ep = std::make_shared<Episode>(services, EpisodeLinks{shell.get()});
        runtime.stage->addChild(ep);
    }

    void TearDown() override {
        if (ep) ep->stopGame();
        runtime.stage->removeChild(ep.get());
    }

    // A waypoint marker clip on the scene.
    ClipPtr marker(double x, double y) {
        auto m = Clip::make("pnt" + std::to_string(++markers_));
        m->x = x;
        m->y = y;
        ep->addChild(m);
        return m;
    }

    // A base clip on the scene, registered through addNewBase. Routes are given afterwards with
    // `route`, since they refer to clips of bases declared later.
    BasePtr addBase(const std::string& name, const std::string& type, double warriors, double cap,
                    const std::string& who, double increment, double x, double y) {
        auto clip =
            art::create(type == "air" ? "BaseAir" : (increment == 0 ? "BaseMine" : "BaseGround"));
        clip->name = name;
        clip->x = x;
        clip->y = y;
        ep->addChild(clip);
        ep->addNewBase(clip, name, type, warriors, cap, who, increment, {});
        return ep->getBaseByName(name);
    }

    // Appends a route from `from` to `to` through the given markers.
    void route(const BasePtr& from, const BasePtr& to, std::initializer_list<ClipPtr> via = {}) {
        Route r;
        r.name = to->baseName;
        r.path.push_back(from->sceneClip);
        for (const auto& m : via) r.path.push_back(m);
        r.path.push_back(to->sceneClip);
        from->routeList.push_back(std::move(r));
    }

    // A unit of `who` ("us" or an opponent) that has appeared and stands on `target`, its path's
    // last point, at the end of its side's column.
    const Unit& unitOn(const BasePtr& target, const std::string& who, const std::string& type,
                       bool leader = false) {
        Unit u;
        u.fromAir = type == "air";
        u.owner = ownerIdFromName(who).value();
        u.leader = leader;
        u.target = target;
        u.released = true;
        u.at = {target->x(), target->y()};
        u.path = {{0, 0}, u.at};
        const bool opponent = who != "us";
        ep->addUnit(std::move(u), opponent);
        const UnitColumn& side = opponent ? ep->opponentUnits : ep->playerUnits;
        return side[side.size() - 1];
    }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.tick();
    }

private:
    int markers_ = 0;
};

}  // namespace kelvorn::testing

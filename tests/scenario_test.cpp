// Whole plays through the console, as a player (or a bot) plays: into the level select, a level
// button, then a simple greedy player that reads `state` and drags from base to base until the
// win window shows; the win's progress and save keys, the next-level button, restart and leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "battle_screen.h"

namespace kelvorn {
namespace {

using testing::BattleScreen;

constexpr int Fps = 30;

// One base as the snapshot shows it.
struct BaseView {
    std::string name, owner, type;
    double warriors = 0, cap = 0, increment = 0, x = 0, y = 0;
    std::vector<std::string> routes;
    bool air() const { return type == "air"; }
    bool ours() const { return owner == "us"; }
    bool enemy() const { return owner == "enemy1" || owner == "enemy2"; }
};

std::vector<BaseView> basesOf(const Json& game) {
    std::vector<BaseView> out;
    for (const Json& b : game.get("bases")->asArray()) {
        BaseView v;
        v.name = b.get("name")->asString();
        v.owner = b.get("owner")->asString();
        v.type = b.get("type")->asString();
        v.warriors = b.get("warriors")->asNumber();
        v.cap = b.get("cap")->asNumber();
        v.increment = b.get("increment")->asNumber();
        v.x = b.get("x")->asNumber();
        v.y = b.get("y")->asNumber();
        for (const Json& r : b.get("routes")->asArray()) v.routes.push_back(r.asString());
        out.push_back(std::move(v));
    }
    return out;
}

// A greedy player: every half second it looks at the map and sends groups where they win a base,
// pooling several bases on one target when none is strong enough alone, and moves the warriors
// of bases far from the fighting towards it.
class GreedyPlayer {
public:
    struct Order {
        std::string from, to;
    };

    std::vector<Order> decide(const std::vector<BaseView>& bases, int frame) {
        std::map<std::string, const BaseView*> byName;
        for (const auto& b : bases) byName[b.name] = &b;
        std::vector<Order> orders;
        std::vector<std::string> used;
        auto isUsed = [&used](const std::string& n) {
            return std::find(used.begin(), used.end(), n) != used.end();
        };

        // Attacks: the cheapest base that the free senders can take together.
        while (true) {
            const BaseView* best = nullptr;
            std::vector<const BaseView*> bestSenders;
            double bestScore = std::numeric_limits<double>::max();
            for (const auto& target : bases) {
                if (target.ours() || busyUntil_[target.name] > frame) continue;
                std::vector<const BaseView*> senders;
                for (const auto& s : bases) {
                    if (!s.ours() || isUsed(s.name) || units(s) < 2) continue;
                    if (reaches(s, target)) senders.push_back(&s);
                }
                std::sort(senders.begin(), senders.end(),
                          [&target](const BaseView* a, const BaseView* b) {
                              return strikes(*a, target) > strikes(*b, target);
                          });
                double sum = 0;
                double eta = 0;
                std::vector<const BaseView*> chosen;
                for (const BaseView* s : senders) {
                    chosen.push_back(s);
                    sum += strikes(*s, target);
                    eta = std::max(eta, travelFrames(*s, target));
                    if (sum > needed(target, eta)) break;
                }
                if (chosen.empty() || sum <= needed(target, eta)) continue;
                // Opponents first (each one taken weakens them twice), mines are worth more,
                // then the cheapest.
                double score = needed(target, eta);
                if (target.enemy()) score -= 4;
                if (target.increment == 0) score -= 2;
                if (score < bestScore) {
                    bestScore = score;
                    best = &target;
                    bestSenders = chosen;
                }
            }
            if (best == nullptr) break;
            double eta = 0;
            for (const BaseView* s : bestSenders) {
                orders.push_back({s->name, best->name});
                used.push_back(s->name);
                eta = std::max(eta, travelFrames(*s, *best));
            }
            busyUntil_[best->name] = frame + static_cast<int>(eta) + Fps;
        }

        // Wearing down: a full base (its growth would go to waste) strikes the weakest base it
        // reaches. Neutral bases never grow back, so every strike on one counts.
        for (const auto& s : bases) {
            if (!s.ours() || isUsed(s.name) || units(s) < 2 || s.warriors < s.cap - 0.5) continue;
            const BaseView* weakest = nullptr;
            double least = std::numeric_limits<double>::max();
            for (const auto& t : bases) {
                if (t.ours() || !reaches(s, t) || strikes(s, t) <= 0) continue;
                const double left = needed(t, travelFrames(s, t)) + (t.enemy() ? 3 : 0);
                if (left < least) {
                    least = left;
                    weakest = &t;
                }
            }
            if (weakest != nullptr) {
                orders.push_back({s.name, weakest->name});
                used.push_back(s.name);
            }
        }

        // Reinforcements: a full base with no hostile neighbour sends towards the front.
        const auto front = frontDistance(bases, byName);
        for (const auto& s : bases) {
            if (!s.ours() || isUsed(s.name) || units(s) < 3) continue;
            if (s.warriors < std::min(s.cap - 1, 12.0)) continue;
            const int mine = front.count(s.name) ? front.at(s.name) : 1000;
            if (mine <= 1) continue;  // a front base keeps its warriors for the next attack
            const BaseView* next = nullptr;
            int nextDist = mine;
            for (const auto& t : bases) {
                if (!t.ours() || t.name == s.name || !reaches(s, t)) continue;
                const int d = front.count(t.name) ? front.at(t.name) : 1000;
                if (d < nextDist) {
                    nextDist = d;
                    next = &t;
                }
            }
            if (next != nullptr) {
                orders.push_back({s.name, next->name});
                used.push_back(s.name);
            }
        }
        return orders;
    }

private:
    static bool reaches(const BaseView& s, const BaseView& t) {
        if (s.name == t.name) return false;
        if (s.air()) return true;
        return std::find(s.routes.begin(), s.routes.end(), t.name) != s.routes.end();
    }
    // Units of one send: half of all but one warrior, halves rounded up.
    static int units(const BaseView& s) {
        int n = 0;
        while (n < (s.warriors - 1) / 2) ++n;
        return n;
    }
    // Strikes a send deals: a ground group's leader only shields; the other type counts half.
    static double strikes(const BaseView& s, const BaseView& t) {
        const int n = units(s) - (s.air() ? 0 : 1);
        return std::max(0, n) * (s.type == t.type ? 1.0 : 0.5);
    }
    static double travelFrames(const BaseView& s, const BaseView& t) {
        const double d = std::hypot(s.x - t.x, s.y - t.y) * (s.air() ? 1.0 : 1.3);
        return d / (s.air() ? 7.0 : 4.0) + units(s) * 0.2 * Fps;
    }
    // What must arrive to take the base: its count when the group comes, and a margin.
    static double needed(const BaseView& t, double eta) {
        const double growth = t.enemy() && t.warriors < t.cap ? t.increment * 0.9 * eta : 0;
        return std::min(t.warriors + growth, std::max(t.cap, t.warriors)) + 1.5;
    }
    // Route steps from each own base to the nearest base that is not ours.
    static std::map<std::string, int> frontDistance(
        const std::vector<BaseView>& bases, const std::map<std::string, const BaseView*>& byName) {
        std::map<std::string, int> dist;
        std::deque<std::string> queue;
        for (const auto& b : bases) {
            if (b.ours()) continue;
            dist[b.name] = 0;
            queue.push_back(b.name);
        }
        // Walk the routes backwards: an own base one route away from a hostile one is at 1.
        while (!queue.empty()) {
            const std::string cur = queue.front();
            queue.pop_front();
            const BaseView& c = *byName.at(cur);
            for (const auto& s : bases) {
                if (!s.ours() || dist.count(s.name) || !reaches(s, c)) continue;
                dist[s.name] = dist[cur] + 1;
                queue.push_back(s.name);
            }
        }
        return dist;
    }

    std::map<std::string, int> busyUntil_;
};

class ScenarioPlay : public BattleScreen {
protected:
    // Enters a level from the level select as the frontier level, as a player would.
    void enterFromLevelSelect(unsigned index) {
        run("goto sl");
        run("set maxLevel " + std::to_string(index));
        run("goto sl");  // the level select reads the state when it is entered
        run("click lvl" + std::to_string(index + 1));
        ASSERT_EQ(game.main->screenName(), "game");
        waitUntilBuilt();
    }
    void waitUntilBuilt() {
        for (int i = 0; i < 10 && !built(); ++i) run("tick");
        ASSERT_TRUE(built());
    }
    bool built() {
        const Json g = battle();
        return g.isObject() && !g.get("bases")->asArray().empty();
    }

    struct Outcome {
        bool won = false, lost = false;
        int frames = 0;
    };
    // Plays with the greedy player until a result window shows or the cap is reached.
    Outcome play(int capFrames) {
        GreedyPlayer player;
        Outcome out;
        const int start = frame();
        int now = start;
        while (now - start < capFrames) {
            const Json state = run("state");
            now = static_cast<int>(state.get("frame")->asNumber());
            const Json& g = *state.get("game");
            if (!g.isObject()) break;
            const Json& windows = *g.get("windows");
            out.won = windows.get("win")->asBool();
            out.lost = windows.get("lose")->asBool();
            if (out.won || out.lost) break;
            for (const auto& order : player.decide(basesOf(g), now)) {
                run("drag " + order.from + " " + order.to);
            }
            run("tick 15");
        }
        out.frames = now - start;
        return out;
    }
    int frame() { return static_cast<int>(run("state").get("frame")->asNumber()); }
};

// --- winning levels 5 to 8 -----------------------------------------------------------------------

struct LevelCase {
    const char* name;
    unsigned index;
    int capMinutes;
};

class ScenarioLevels : public ScenarioPlay, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ScenarioLevels, TheGreedyPlayerWinsAndMovesOn) {
    const unsigned index = GetParam().index;
    enterFromLevelSelect(index);
    ASSERT_EQ(battle().get("level")->asNumber(), index);
    pages();

    const Outcome out = play(GetParam().capMinutes * 60 * Fps);
    ASSERT_TRUE(out.won) << "level " << index << (out.lost ? " lost" : " not won") << " after "
                         << out.frames / Fps << " s";

    // The frontier level won: the next one opens and both progress keys are saved.
    const Json state = run("state");
    EXPECT_TRUE(state.get("game")->get("windows")->get("win")->asBool());
    EXPECT_EQ(state.get("maxLevel")->asNumber(), index + 1);
    EXPECT_GT(state.get("currentExp")->asNumber(), 0);
    const auto& saved = game.memoryStores()->get("kelvornstore")->committed();
    ASSERT_TRUE(saved.count("maxLevel") && saved.count("selectedLevel"));
    EXPECT_EQ(saved.at("maxLevel"), index + 1);
    EXPECT_EQ(saved.at("selectedLevel"), index);
    EXPECT_EQ(pages(), std::vector<std::string>{"/level_completed\u2116" + std::to_string(index)});

    // The win window's next-level button starts the next level.
    game.tick(25);
    run("click hud.winWindow.onlyWnd.nextLevelBtn");
    waitUntilBuilt();
    EXPECT_EQ(battle().get("level")->asNumber(), index + 1);
    EXPECT_EQ(run("state").get("selectedLevel")->asNumber(), index + 1);
    EXPECT_EQ(pages(), std::vector<std::string>{"/level\u2116" + std::to_string(index + 1)});
}

INSTANTIATE_TEST_SUITE_P(Table, ScenarioLevels,
                         ::testing::Values(LevelCase{"Level5", 5, 10}, LevelCase{"Level6", 6, 10},
                                           LevelCase{"Level7", 7, 10}, LevelCase{"Level8", 8, 10}),
                         [](const ::testing::TestParamInfo<LevelCase>& row) {
                             return std::string(row.param.name);
                         });

// --- restart and leave ---------------------------------------------------------------------------

TEST_F(ScenarioPlay, RestartStartsTheLevelAfreshFromItsDefinition) {
    enterFromLevelSelect(6);
    const auto fresh = basesOf(battle());
    play(20 * Fps);
    ASSERT_NE(basesOf(battle())[0].warriors, fresh[0].warriors) << "the play changed the map";
    pages();

    run("key 27");
    run("tick 25");
    run("click hud.pauseWnd.onlyWnd.restartBtn");
    waitUntilBuilt();
    EXPECT_EQ(pages(), std::vector<std::string>{"/level\u2116"
                                                "6"});
    const Json g = battle();
    EXPECT_FALSE(g.get("paused")->asBool());
    EXPECT_FALSE(g.get("windows")->get("pause")->asBool());
    EXPECT_EQ(g.get("units")->get("us")->asNumber(), 0);
    EXPECT_EQ(g.get("units")->get("enemy")->asNumber(), 0);
    const auto again = basesOf(g);
    ASSERT_EQ(again.size(), fresh.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].name, fresh[i].name);
        EXPECT_EQ(again[i].owner, fresh[i].owner) << again[i].name;
        EXPECT_NEAR(again[i].warriors, fresh[i].warriors, 0.1) << again[i].name;
    }
}

TEST_F(ScenarioPlay, LeavingForTheLevelSelectEndsTheBattle) {
    enterFromLevelSelect(7);
    play(10 * Fps);
    run("key 80");
    run("tick 25");
    sounds();
    run("click hud.pauseWnd.onlyWnd.slBtn");
    EXPECT_EQ(sounds(), std::vector<std::string>{"clickSnd"});
    EXPECT_EQ(run("state").get("screen")->asString(), "sl");
    EXPECT_TRUE(battle().isNull());
    refused("set money 5");
    refused("tree hud");
    run("tick 300");
    EXPECT_EQ(run("state").get("screen")->asString(), "sl");
    // The level select still offers the level that was left.
    run("click lvl8");
    waitUntilBuilt();
    EXPECT_EQ(battle().get("level")->asNumber(), 7);
}

// --- the console in the battle -------------------------------------------------------------------

class ScenarioConsole : public ScenarioPlay {};

TEST_F(ScenarioConsole, StateCarriesEveryFieldOfTheBattle) {
    EXPECT_TRUE(battle().isNull()) << "no battle on the cover";
    enterFromLevelSelect(5);
    const Json g = battle();
    for (const char* key : {"level", "money", "paused", "mouseAviable", "action", "isTut",
                            "tutStep", "secondaryTutStep", "bases", "units", "abilities", "windows",
                            "reinforcementsAmount", "loveNumber", "birdDamage"}) {
        EXPECT_TRUE(g.get(key)) << key;
    }
    const Json& base = g.get("bases")->asArray().at(0);
    for (const char* key : {"name", "owner", "type", "warriors", "cap", "increment", "x", "y"}) {
        EXPECT_TRUE(base.get(key)) << key;
    }
    EXPECT_TRUE(g.get("units")->get("us") && g.get("units")->get("enemy"));
    for (const char* ability : {"catapult", "boom", "bomber", "reinforcements"}) {
        const Json* a = g.get("abilities")->get(ability);
        ASSERT_TRUE(a) << ability;
        for (const char* key : {"armed", "charged", "price", "cur", "max", "hidden"}) {
            EXPECT_TRUE(a->get(key)) << ability << "." << key;
        }
    }
    for (const char* window : {"pause", "win", "lose"}) {
        EXPECT_FALSE(g.get("windows")->get(window)->asBool()) << window;
    }
    EXPECT_EQ(g.get("money")->asNumber(), scene()->money);
}

TEST_F(ScenarioConsole, SetChangesTheLevelAndRefusesWhatIsNotThere) {
    enterFromLevelSelect(5);
    run("set money 321.5");
    EXPECT_EQ(scene()->money, 321.5);
    run("set base.base4.warriors 17.5");
    EXPECT_EQ(scene()->getBaseByName("base4")->warriorCount, 17.5);
    EXPECT_EQ(console.resolvePath("base4.warriorText")->text.value_or(""), "17");
    run("set base.base4.owner enemy2");
    EXPECT_EQ(scene()->getBaseByName("base4")->ownerCode, "enemy2");
    EXPECT_EQ(console.resolvePath("level.base4.base")->currentLabel().value_or(""), "enemy2");

    for (const char* bad :
         {"set money -1", "set money lots", "set base.base99.warriors 3",
          "set base.base4.colour red", "set base.base4.owner everyone",
          "set base.base4.warriors -2", "set base.base4.warriors 100001", "set base..owner us"}) {
        refused(bad);
    }
    EXPECT_EQ(scene()->money, 321.5);
    EXPECT_EQ(scene()->getBaseByName("base4")->ownerCode, "enemy2");
    run("goto sl");
    refused("set money 5");
    refused("set base.base4.warriors 3");
}

}  // namespace
}  // namespace kelvorn

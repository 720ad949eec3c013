// What a level's end saves survives the end of the program: the experience won or lost in a
// level is there after a restart, with no shop visit in between, as is the progress of a win at
// the frontier. The game runs in process on a save directory of its own and is driven through
// the console, as a player would: play, leave for the level select, quit.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/json.h"
#include "rules/upgrade_tables.h"
#include "shell/game.h"
#include "shell/main_class.h"
#include "temp_dir.h"

namespace kelvorn {
namespace {

// The first level past the tutorials, played at the frontier in every case.
constexpr unsigned Frontier = 5;

// One run of the game on a save directory: started by the constructor, quit by the destructor.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& dir) : game_(config(dir)), console_(game_) {}

    Json run(const std::string& line) {
        const auto reply = Json::parse(console_.execute(line));
        EXPECT_TRUE(reply && reply->get("ok") && reply->get("ok")->asBool())
            << line << " -> " << (reply ? reply->dump() : "(no JSON)");
        return reply ? *reply : Json::object();
    }
    double number(const std::string& field) { return run("state").get(field)->asNumber(); }
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const auto& line : game_.log.lines()) {
            if (line.starts_with("warning: ")) out.push_back(line);
        }
        return out;
    }

    // Plays level L to its end: every base that is not the player's changes hands (a win), or
    // every base of the player's falls to the first opponent (a loss); then the level select.
    void play(unsigned level, bool win) {
        run("set selectedLevel " + std::to_string(level));
        run("goto game");
        run("tick 1");
        const Json state = run("state");
        for (const Json& base : state.get("game")->get("bases")->asArray()) {
            const bool mine = base.get("owner")->asString() == "us";
            if (mine != win) {
                run("set base." + base.get("name")->asString() + ".owner " +
                    (win ? "us" : "enemy1"));
            }
        }
        run("tick 5");
        const Json windows = *run("state").get("game")->get("windows");
        EXPECT_TRUE(windows.get(win ? "win" : "lose")->asBool()) << "level " << level;
        run("goto sl");
    }

private:
    static GameConfig config(const std::filesystem::path& dir) {
        GameConfig c;
        c.saveDir = dir;
        c.skipIntro = true;
        c.logToStderr = false;
        return c;
    }

    Game game_;
    Console console_;
};

double award(unsigned level, double share) {
    return ExperienceTable.at(level) / share;
}

struct EndCase {
    const char* name;
    unsigned level;
    bool win;
    double share;       // the award is the level's experience / share
    unsigned maxLevel;  // after the restart
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgressSave : public ::testing::TestWithParam<EndCase> {
protected:
    testing::TempDir tmp;
};

// Win the frontier level, quit from the level select, start again: the experience is there,
// with the level. Then each kind of level end in turn, with another restart.
TEST_P(ProgressSave, TheExperienceOfALevelsEndSurvivesARestart) {
    const EndCase& c = GetParam();
    {
        GameRun first(tmp.path());
        first.run("set maxLevel " + std::to_string(Frontier));
        first.play(Frontier, true);
    }
    const double afterWin = award(Frontier, 1);
    {
        GameRun second(tmp.path());
        EXPECT_EQ(second.number("maxLevel"), Frontier + 1);
        EXPECT_DOUBLE_EQ(second.number("currentExp"), afterWin) << "the win's experience is kept";
        second.play(c.level, c.win);
        EXPECT_TRUE(second.warnings().empty());
    }
    GameRun third(tmp.path());
    EXPECT_EQ(third.number("maxLevel"), c.maxLevel);
    EXPECT_DOUBLE_EQ(third.number("currentExp"), afterWin + award(c.level, c.share));
    EXPECT_TRUE(third.warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgressSave,
    ::testing::Values(EndCase{"WinAtTheFrontier", Frontier + 1, true, 1, Frontier + 2},
                      EndCase{"LossAtTheFrontier", Frontier + 1, false, 30, Frontier + 1},
                      EndCase{"ReplayOfAnEarlierLevel", Frontier, true, 15, Frontier + 1},
                      EndCase{"LossOfAnEarlierLevel", Frontier, false, 30, Frontier + 1}),
    [](const ::testing::TestParamInfo<EndCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kelvorn

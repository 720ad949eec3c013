// The console's game speed (`speed N`) and the story of the running battle (`stats`).
#include "console/console_stats.h"

#include <string>

#include "battlefield/game_level.h"
#include "console/console.h"
#include "console/console_internal.h"

namespace kelvorn {

using detail::expectArgs;
using detail::refuse;

namespace {

// Null when the game has no main object or no battle is shown, so callers test the result before
// using it.
GameLevel* battleScreen(Game& game) {
    return game.main ? shownBattle(*game.main) : nullptr;
}

template <class T>
Json listOf(const std::vector<T>& values) {
    Json list = Json::array();
    for (const T& v : values) list.push(v);
    return list;
}

}  // namespace

// Builds the reply from the collected figures: the per-second lists first, then one object per
// owner, the ability uses, the money and the frame count. Json keeps insertion order, so the order
// of the set calls is the order of the printed fields.
Json statsJson(const BattleStats& stats) {
    Json reply = Json::object();
    reply.set("seconds", listOf(stats.seconds()));
    Json owners = Json::object();
    for (const OwnerId who : {OwnerId::Us, OwnerId::Enemy1, OwnerId::Enemy2, OwnerId::Neutral}) {
        const BattleStats::OwnerStory& story = stats.owner(who);
        Json o = Json::object();
        o.set("warriors", listOf(story.warriors));
        o.set("bases", listOf(story.bases));
        o.set("sent", story.sent);
        o.set("lost", story.lost);
        o.set("captures", story.captures);
        owners.set(std::string(ownerIdName(who)), std::move(o));
    }
    reply.set("owners", std::move(owners));
    Json abilities = Json::object();
    // The cast needs the AbilityId values to run from 0 to AbilityIds - 1 without gaps, as each
    // index is taken for an id.
    for (std::size_t i = 0; i < AbilityIds; ++i) {
        const auto ability = static_cast<AbilityId>(i);
        abilities.set(std::string(abilityIdName(ability)), stats.uses(ability));
    }
    reply.set("abilities", std::move(abilities));
    Json money = Json::object();
    money.set("earned", stats.moneyEarned());
    money.set("spent", stats.moneySpent());
    reply.set("money", std::move(money));
    reply.set("frames", stats.frames());
    return reply;
}

void registerStatsCommands(Console& console) {
    // Both commands hold this reference, so the game must live as long as they can be called.
    Game& game = console.game();

    console.addCommand("speed", [&game](const Console::Args& args, Json& reply) {
        expectArgs(args, 1, 1, "speed N");
        const std::string& word = args[0];
        // Exactly one of the three words: no sign, no leading zero, no fraction.
        if (word != "1" && word != "2" && word != "4") {
            refuse("speed: N must be 1, 2 or 4, not '" + quoteText(word) + "'");
        }
        // The check above leaves a single digit, so '4' - '0' gives 4.
        const int n = word[0] - '0';
        GameLevel* battle = battleScreen(game);
        // The lines below dereference `battle`, so this relies on refuse not returning. The scene
        // is tested as well because a battle screen can be up without one.
        if (battle == nullptr || !battle->currentScen) refuse("speed: no level is being played");
        if (battle->selectedLevel < GameLevel::TutorialLevels) {
            refuse("speed: the tutorial levels play at x1 only");
        }
        if (!battle->setSpeed(n)) refuse("speed: the level has ended");
        // The reply reads the speed back from the level instead of echoing the argument.
        reply.set("speed", battle->speed());
    });

    console.addCommand("stats", [&game](const Console::Args& args, Json& reply) {
        expectArgs(args, 0, 0, "stats");
        GameLevel* battle = battleScreen(game);
        if (battle == nullptr || !battle->currentScen) refuse("stats: no level is being played");
        Json stats = statsJson(battle->stats());
        // The fields are copied one by one so that members already in `reply` stay. `stats` is a
        // named variable because asObject returns a reference into it, which must stay valid for
        // the whole loop.
        for (const auto& [key, value] : stats.asObject()) reply.set(key, value);
    });
}

}  // namespace kelvorn

#include "console/console_battle.h"

#include <cmath>
#include <string>
#include <string_view>

#include "abilities/interf.h"
#include "battlefield/episode.h"
#include "battlefield/game_level.h"
#include "console/console.h"

namespace kelvorn {

namespace {

[[noreturn]] void refuse(std::string message) {
    throw CommandError{std::move(message)};
}

// The most warriors `set base.NAME.warriors` puts in a base. A send takes half of a base as
// units, one clip each; far beyond any cap of the campaign, this keeps a send a size the
// battlefield can march.
constexpr double MaxSetWarriors = 100'000;

// The battle screen the shell shows, or null.
GameLevel* battleScreen(Game& game) {
    return game.main ? shownBattle(*game.main) : nullptr;
}

// The level being played, or null outside the battle (also while the battle screen has no
// scene, as when it was asked for a level past the last).
Episode* runningLevel(Game& game) {
    GameLevel* host = battleScreen(game);
    return host != nullptr ? host->currentScen.get() : nullptr;
}

MainInterface* battleHud(Game& game) {
    return runningLevel(game) != nullptr ? battleScreen(game)->hud() : nullptr;
}

// Shows the whole part of a base's count at once, as the frame update would.
void showCount(Base& base) {
    if (!base.sceneClip) return;
    if (Clip* field = base.sceneClip->getChildByName("warriorText")) {
        field->text = std::to_string(static_cast<long long>(std::floor(base.warriorCount)));
    }
}

}  // namespace

void registerBattleCommands(Console& console) {
    Game& game = console.game();

    console.addPathRoot("level", [&game]() -> Clip* { return runningLevel(game); });
    console.addPathRoot("hud", [&game]() -> Clip* { return battleHud(game); });
    console.addPathRoot("tut", [&game]() -> Clip* {
        Episode* level = runningLevel(game);
        return level != nullptr ? level->tutorialClip.get() : nullptr;
    });
    // In the battle a bare base name means the base clip on the level.
    console.addPathFallback([&game](std::string_view first) -> Clip* {
        Episode* level = runningLevel(game);
        if (level == nullptr) return nullptr;
        const BasePtr base = level->getBaseByName(first);
        if (base && base->sceneClip) return base->sceneClip.get();
        return level->getChildByName(first);
    });

    console.addSetter("money", [&game](std::string_view, const std::string& value) {
        Episode* level = runningLevel(game);
        if (level == nullptr) refuse("money: no level is being played");
        level->money = parseAmountArg(value, "money");
    });

    // base.NAME.warriors V and base.NAME.owner OWNER.
    console.addSetter("base.", [&game](std::string_view field, const std::string& value) {
        Episode* level = runningLevel(game);
        if (level == nullptr) refuse(quoteText(field) + ": no level is being played");
        const std::string_view rest = field.substr(5);
        const std::size_t dot = rest.rfind('.');
        if (dot == std::string_view::npos || dot == 0) {
            refuse("unknown field: " + quoteText(field) +
                   " (base.NAME.warriors or base.NAME.owner)");
        }
        const std::string_view name = rest.substr(0, dot);
        const std::string_view prop = rest.substr(dot + 1);
        if (prop != "warriors" && prop != "owner") {
            refuse("unknown field: " + quoteText(field) +
                   " (base.NAME.warriors or base.NAME.owner)");
        }
        const BasePtr base = level->getBaseByName(name);
        if (!base) refuse("no base " + quoteText(name) + " on this level");
        if (prop == "warriors") {
            base->warriorCount = parseAmountArg(value, "warriors", MaxSetWarriors);
            showCount(*base);
            return;
        }
        if (value != owner::Us && value != owner::Neutral && value != owner::Enemy1 &&
            value != owner::Enemy2) {
            refuse("owner must be us, neutral, enemy1 or enemy2, not '" + quoteText(value) + "'");
        }
        base->ownerCode = value;
        base->showOwner();
    });
}

}  // namespace kelvorn

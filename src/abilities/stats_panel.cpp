/*
 * Turns one battle's stats into texts on the panel's named fields. fillStatsPanel packs warriors
 * and bases per owner into two series, then writes the figures and last the result line. It only
 * reads the stats and sets the texts anew on each call, so reopening the panel refreshes it.
 */
#include "abilities/stats_panel.h"

#include <cmath>
#include <string>

#include "rules/level_records.h"
#include "rules/stats_series.h"

namespace kelvorn {

namespace {

// A field the panel lacks is skipped, and the rest are still filled.
void setText(Clip& panel, const std::string& name, std::string text) {
    if (Clip* field = panel.getChildByName(name)) field->text = std::move(text);
}

// Rounds down, so 99.9 shows as 99 and a sum not fully reached is not overstated.
std::string whole(double v) {
    return std::to_string(static_cast<long long>(std::floor(v)));
}

}  // namespace

void fillStatsPanel(Clip& panel, const BattleStats& stats, unsigned levelNumber) {
    StatsSeries warriors;
    StatsSeries bases;
    warriors.seconds = stats.seconds();
    bases.seconds = stats.seconds();
    for (std::size_t i = 0; i < OwnerIds; ++i) {
        const BattleStats::OwnerStory& story = stats.owner(static_cast<OwnerId>(i));
        warriors.values[i] = story.warriors;
        bases.values[i].assign(story.bases.begin(), story.bases.end());
    }
    setText(panel, "graph", seriesText(warriors));
    setText(panel, "band", seriesText(bases));

    for (std::size_t i = 0; i < OwnerIds; ++i) {
        const auto who = static_cast<OwnerId>(i);
        const BattleStats::OwnerStory& story = stats.owner(who);
        // The id starts the field names: an id of "x" would fill "xSent", "xLost" and "xCaptures".
        const std::string id(ownerIdName(who));
        setText(panel, id + "Sent", std::to_string(story.sent));
        setText(panel, id + "Lost", std::to_string(story.lost));
        setText(panel, id + "Captures", std::to_string(story.captures));
    }
    for (std::size_t i = 0; i < AbilityIds; ++i) {
        const auto ability = static_cast<AbilityId>(i);
        setText(panel, std::string(abilityIdName(ability)) + "Uses",
                std::to_string(stats.uses(ability)));
    }
    setText(panel, "moneyEarned", whole(stats.moneyEarned()));
    setText(panel, "moneySpent", whole(stats.moneySpent()));
    setText(panel, "time", clockText(stats.frames()));

    const std::string level = "Level " + std::to_string(levelNumber);
    // For levelNumber 3 a win reads "Level 3: won in" and the clock; with no outcome the colon
    // goes, giving "Level 3 after" and the clock.
    switch (stats.outcome()) {
        case BattleStats::Outcome::Won:
            setText(panel, "result", level + ": won in " + clockText(stats.frames()));
            break;
        case BattleStats::Outcome::Lost:
            setText(panel, "result", level + ": lost after " + clockText(stats.frames()));
            break;
        case BattleStats::Outcome::None:
            setText(panel, "result", level + " after " + clockText(stats.frames()));
            break;
    }
}

}  // namespace kelvorn

// The story of a battle (`statsPanel`, "window_stats"), opened from the win and lose windows'
// `statsBtn`: a line graph of each owner's warriors over the level (`graph`), the bases each held
// as a band below it (`band`), a key to the owners' lines (`legend1` .. `legend4`) and the
// figures beside them; `closeBtn` closes it. The panel lies in stage coordinates over the whole
// stage, its shade taking every click that misses the panel.
#include <array>
#include <string>
#include <string_view>

#include "art/builtins.h"
#include "art/library.h"

namespace kelvorn::art {

namespace {

constexpr double W = Stage::Width;
constexpr double H = Stage::Height;
constexpr std::uint32_t Ink = 0x3A2210;
constexpr std::uint32_t Title = 0x8A3A12;

TextStyle style(double size, bool bold, TextStyle::Align align, std::uint32_t color = Ink) {
    return textStyle(size, bold, align, color);
}

using Align = TextStyle::Align;

// A picture whose text field carries the numbers it draws.
void picture(Clip& parent, std::string name, std::string artName, double x, double y, double w,
             double h) {
    auto p = part(parent, std::move(name), std::move(artName), x, y);
    setBounds(*p, 0, 0, w, h);
    p->mouseEnabled = false;
    p->text = "";
}

void label(Clip& parent, std::string name, std::string text, double x, double y, double w,
           double size, bool bold, Align align, std::uint32_t color = Ink) {
    placed(parent,
           textField(std::move(name), std::move(text), 0, 0, w, size + 8,
                     style(size, bold, align, color)),
           x, y);
}

// The owners in the rows of the figures and the key: the player first.
struct OwnerRow {
    std::string_view id;    // the console's owner name
    std::string_view name;  // what the panel calls it
    int frame;              // the owner art's frame: 1 us, 2 neutral, 3 enemy1, 4 enemy2
};
constexpr std::array<OwnerRow, 4> Owners{{
    {"us", "You", 1},
    {"enemy1", "Rival 1", 3},
    {"enemy2", "Rival 2", 4},
    {"neutral", "Nobody", 2},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> Abilities{{
    {"catapult", "Catapult"},
    {"boom", "Population boom"},
    {"bomber", "Bird bomber"},
    {"reinforcements", "Reinforcements"},
}};

void buildStatsPanel(Clip& c) {
    c.art.clear();
    auto shade = part(c, "shade", "curtain", 0, 0);
    shade->hitArea = HitShape::rect(0, 0, W, H);
    setBounds(*shade, 0, 0, W, H);
    shade->alpha = 0.5;
    auto panel = part(c, "panel", "stats_panel", W / 2, H / 2);
    panel->hitArea = HitShape::rect(-370, -275, 740, 550);
    setBounds(*panel, -370, -275, 740, 550);

    label(c, "result", "", 50, 88, 700, 16, true, Align::Center, Title);

    // The graph and the band, with the key below them.
    label(c, "warriorsTitle", "Warriors", 52, 114, 200, 13, true, Align::Left);
    picture(c, "graph", "stats_graph", 50, 134, 480, 240);
    label(c, "basesTitle", "Bases held", 52, 380, 200, 13, true, Align::Left);
    picture(c, "band", "stats_bases", 50, 400, 480, 52);
    for (std::size_t i = 0; i < Owners.size(); ++i) {
        const double x = 56 + 120 * static_cast<double>(i);
        auto key = part(c, "legend" + std::to_string(i + 1), "stats_legend", x, 466, 4);
        setBounds(*key, 0, 0, 30, 16);
        stopOnEveryFrame(*key);
        key->gotoAndStop(Owners[i].frame);
        key->mouseEnabled = false;
        label(c, "legendName" + std::to_string(i + 1), std::string(Owners[i].name), x + 36, 462, 80,
              13, false, Align::Left);
    }

    // The figures: units sent, lost and bases taken per owner; the abilities; the money.
    constexpr double Left = 548, NumW = 40;
    constexpr std::array<double, 3> Columns{624, 668, 712};
    constexpr std::array<std::string_view, 3> Heads{"sent", "lost", "taken"};
    constexpr std::array<std::string_view, 3> Fields{"Sent", "Lost", "Captures"};
    for (std::size_t k = 0; k < Columns.size(); ++k) {
        label(c, "head" + std::string(Fields[k]), std::string(Heads[k]), Columns[k], 114, NumW, 12,
              true, Align::Right);
    }
    for (std::size_t i = 0; i < Owners.size(); ++i) {
        const double y = 136 + 24 * static_cast<double>(i);
        label(c, std::string(Owners[i].id) + "Name", std::string(Owners[i].name), Left, y, 80, 14,
              true, Align::Left);
        for (std::size_t k = 0; k < Columns.size(); ++k) {
            label(c, std::string(Owners[i].id) + std::string(Fields[k]), "0", Columns[k], y, NumW,
                  14, false, Align::Right);
        }
    }
    label(c, "abilitiesTitle", "Abilities used", Left, 246, 210, 14, true, Align::Left);
    for (std::size_t i = 0; i < Abilities.size(); ++i) {
        const double y = 270 + 22 * static_cast<double>(i);
        label(c, std::string(Abilities[i].first) + "Name", std::string(Abilities[i].second), Left,
              y, 160, 13, false, Align::Left);
        label(c, std::string(Abilities[i].first) + "Uses", "0", Columns[2], y, NumW, 13, false,
              Align::Right);
    }
    label(c, "moneyTitle", "Money", Left, 368, 210, 14, true, Align::Left);
    label(c, "earnedName", "earned", Left, 392, 120, 13, false, Align::Left);
    label(c, "moneyEarned", "0", Columns[1], 392, NumW * 2 + 4, 13, false, Align::Right);
    label(c, "spentName", "spent", Left, 414, 120, 13, false, Align::Left);
    label(c, "moneySpent", "0", Columns[1], 414, NumW * 2 + 4, 13, false, Align::Right);
    label(c, "timeName", "Time", Left, 446, 120, 14, true, Align::Left);
    label(c, "time", "00:00", Columns[1], 446, NumW * 2 + 4, 14, true, Align::Right);

    auto close = Clip::make("closeBtn");
    buildInto("button_settings_done", *close);
    close->buttonMode = true;
    close->mouseChildren = false;
    close->hitArea = HitShape::rect(-80, -22, 160, 44);
    setBounds(*close, -80, -22, 160, 44);
    // Clear of the tick at the button's left.
    close->addChild(
        textField("label", "Close", -60, -24, 140, 41, style(18, true, Align::Center, 0xFFF4DC)));
    placed(c, close, W / 2, 530);
    c.visible = false;
}

// The win and lose windows' stats button: an icon alone.
void buildStatsButton(Clip& c) {
    c.buttonMode = true;
    c.mouseChildren = false;
    c.hitArea = HitShape::rect(-22, -22, 44, 44);
    setBounds(c, -22, -22, 44, 44);
}

}  // namespace

void registerStatsClips() {
    registerClip("window_stats", buildStatsPanel);
    registerClip("button_stats", buildStatsButton);
}

}  // namespace kelvorn::art

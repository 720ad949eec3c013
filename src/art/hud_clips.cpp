// The HUD over a level ("MainInterface") and its windows: the menu button, the four ability
// buttons with their price tags, the money counter, and the pause, win and lose windows.
//
// The HUD's origin is the stage centre (the battle screen places it at (0, 0) in a container at
// (400, 300)), so a stage point (sx, sy) is the HUD point (sx - 400, sy - 300).
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "abilities/exp_window.h"
#include "art/builtins.h"
#include "art/library.h"

namespace kelvorn::art {

namespace {

constexpr double HalfW = Stage::Width / 2;
constexpr double HalfH = Stage::Height / 2;

// A stage point in HUD coordinates.
constexpr double hudX(double stageX) {
    return stageX - HalfW;
}
constexpr double hudY(double stageY) {
    return stageY - HalfH;
}

TextStyle style(double size, bool bold = false, TextStyle::Align align = TextStyle::Align::Center) {
    return textStyle(size, bold, align);
}

// A button centred on its origin (the hover effect scales it about that point). A button clip
// registered under `artName` brings its own parts and behaviour; what it leaves out is filled in.
ClipPtr button(Clip& parent, std::string name, std::string_view artName, double x, double y,
               double w, double h, std::string label = {}) {
    auto b = Clip::make(std::move(name));
    buildInto(artName, *b);
    b->buttonMode = true;
    b->mouseChildren = false;
    if (b->hitArea.kind == HitShape::Kind::None) b->hitArea = HitShape::rect(-w / 2, -h / 2, w, h);
    if (b->boundsW <= 0 || b->boundsH <= 0) setBounds(*b, -w / 2, -h / 2, w, h);
    if (!label.empty() && b->getChildByName("label") == nullptr) {
        b->addChild(textField("label", std::move(label), -w / 2, -11, w, 22, style(16, true)));
    }
    return placed(parent, b, x, y);
}

// --- the game speed ---------------------------------------------------------------------------

constexpr double SpeedButtonX = 252;
constexpr int SpeedFrames = 3;  // x1, x2, x4

void buildSpeedButton(Clip& c) {
    c.setTotalFrames(SpeedFrames);
    stopOnEveryFrame(c);
    c.stop();
}

// --- ability buttons --------------------------------------------------------------------------

// Frames of an ability button: 1 just used ... AbilityFrames charged.
constexpr int AbilityFrames = 101;
constexpr double IconSize = 66;

// The price tag: frame 1 affordable, frame 2 too dear; its text `money` shows the price.
void buildPriceTag(Clip& tag) {
    tag.setTotalFrames(2);
    stopOnEveryFrame(tag);
    tag.stop();
    tag.mouseEnabled = false;
    tag.mouseChildren = false;
    setBounds(tag, -24, -9, 48, 18);
    tag.addChild(displayField("money", "0", -24, -9, 48, 18, style(12, true)));
}

void buildAbilityIcon(Clip& icon, bool stopsEveryFrame) {
    icon.setTotalFrames(AbilityFrames);
    if (stopsEveryFrame) {
        stopOnEveryFrame(icon);
    } else {
        icon.setFrameScript(AbilityFrames, [](Clip& c) { c.stop(); });
    }
    icon.stop();
    icon.buttonMode = true;
    icon.mouseChildren = false;
    icon.hitArea = HitShape::rect(-IconSize / 2, -IconSize / 2, IconSize, IconSize);
    setBounds(icon, -IconSize / 2, -IconSize / 2, IconSize, IconSize);
    auto price = Clip::make("price");
    buildInto("price_tag", *price);
    placed(icon, price, 0, IconSize / 2 - 9);
    // The seconds left while the button charges, over its sweep; hidden once it is charged.
    auto left = displayField("cooldownText", "", -IconSize / 2, -IconSize / 2 + 12, IconSize, 30,
                             style(24, true));
    left->visible = false;
    icon.addChild(left);
}

struct AbilityPlace {
    std::string_view name;
    std::string_view art;
    double stageX;  // centre; all four sit in the bottom-left corner, x 0..310, y 528..600
};
constexpr std::array<AbilityPlace, 4> AbilityButtons{{
    {"useCatapultBtn", "icon_catapult", 40},
    {"useDemoBangBtn", "icon_population_boom", 115},
    {"useBirdBtn", "icon_bird_bomber", 190},
    {"moreTroops", "icon_reinforcements", 265},
}};
constexpr double AbilityStageY = 564;

// --- windows ----------------------------------------------------------------------------------

// Panels hang from their top-centre; at rest (y = -200 in the HUD) the top edge lies 100 px below
// the stage top.
constexpr double PanelW = 400;
constexpr double PanelH = 360;
constexpr double PanelRestY = -200;

void panelShape(Clip& panel) {
    panel.hitArea = HitShape::rect(-PanelW / 2, 0, PanelW, PanelH);
    setBounds(panel, -PanelW / 2, 0, PanelW, PanelH);
}

void addExpText(Clip& panel) {
    panel.addChild(displayField("expText", "0", -100, 70, 200, 40, style(30, true)));
}

// The win window's shop button: a hand cursor over the whole button and a mark, hidden until
// an upgrade is affordable.
void buildWinShopButton(Clip& b) {
    b.buttonMode = true;
    b.mouseChildren = false;
    b.hitArea = HitShape::rect(-110, -24, 220, 48);
    setBounds(b, -110, -24, 220, 48);
    auto attention = part(b, "attention", "attention", 100, -20);
    setBounds(*attention, -12, -12, 24, 24);
    attention->visible = false;
}

// The result windows' replay button, in the panel's top-right corner (the story of the battle
// has the left one): the level just ended, played again.
void addReplayButton(Clip& panel) {
    button(panel, "replayBtn", "button_replay", 160, 42, 48, 44);
}

void buildPausePanel(Clip& panel) {
    panelShape(panel);
    // The level number sits in the right half of the well; the panel writes "LEVEL" in the left.
    auto lvl = part(panel, "lvl", "", 38, 60);
    lvl->addChild(displayField("lvl", "1", -34, -18, 68, 36, style(30, true)));
    button(panel, "continueBtn", "button_continue", 0, 140, 220, 50, "Continue");
    button(panel, "restartBtn", "button_restart", 0, 200, 220, 50, "Restart");
    button(panel, "slBtn", "button_levels", 0, 260, 220, 50, "Levels");
    button(panel, "morGamesBtn", "button_moregames_pause", 0, 322, 200, 40, "More games");
    // The settings, in the panel's top-right corner.
    auto settings = Clip::make("settingsBtn");
    buildInto("button_settings", *settings);
    placed(panel, settings, 160, 42);
}

// The story of the battle, from the result windows' top-left corner.
void addStatsButton(Clip& panel) {
    auto stats = Clip::make("statsBtn");
    buildInto("button_stats", *stats);
    placed(panel, stats, -160, 42);
}

void buildWinPanel(Clip& panel) {
    panelShape(panel);
    addExpText(panel);
    addStatsButton(panel);
    button(panel, "nextLevelBtn", "button_next_level", 0, 150, 220, 50, "Next level");
    button(panel, "restartBtn", "button_restart", -95, 215, 180, 48, "Restart");
    button(panel, "slBtn", "button_levels", 95, 215, 180, 48, "Levels");
    button(panel, "shopBtn", "button_win_04", 0, 275, 220, 48, "Upgrades");
    button(panel, "morGamesBtn", "button_moregames_congrat", 0, 332, 200, 36, "More games");
    addReplayButton(panel);
}

void buildLosePanel(Clip& panel) {
    panelShape(panel);
    addExpText(panel);
    addStatsButton(panel);
    button(panel, "restartBtn", "button_restart", 0, 150, 220, 50, "Restart");
    button(panel, "slBtn", "button_levels", -95, 215, 180, 48, "Levels");
    button(panel, "mmBtn", "button_main_menu", 95, 215, 180, 48, "Main menu");
    button(panel, "morGamesBtn", "button_moregames_congrat", 0, 290, 200, 40, "More games");
    addReplayButton(panel);
}

// A window: the shade over the whole stage and the panel above it. The HUD hides the windows.
void addWindow(Clip& hud, std::string name, ClipPtr panel) {
    auto window = part(hud, std::move(name), "", 0, 0);
    auto curtain = part(*window, "curtain", "curtain", 0, 0);
    curtain->hitArea = HitShape::rect(-HalfW, -HalfH, Stage::Width, Stage::Height);
    setBounds(*curtain, -HalfW, -HalfH, Stage::Width, Stage::Height);
    curtain->alpha = 0.4;
    panel->name = "onlyWnd";
    placed(*window, std::move(panel), 0, PanelRestY);
}

// --- money -------------------------------------------------------------------------------------

// Everything in the clip, the clip included, lets the pointer through.
void passPointer(Clip& c) {
    c.mouseEnabled = false;
    c.mouseChildren = false;
    for (const auto& child : c.children()) passPointer(*child);
}

void addMoney(Clip& hud) {
    // The coin and the counter in the top-left corner (stage x 0..220, y 0..56).
    auto icon = part(hud, "moneyIcon", "moneyIcon", hudX(28), hudY(30));
    icon->hitArea = HitShape::circle(0, 0, 16);
    setBounds(*icon, -16, -16, 32, 32);

    auto money = part(hud, "money", "moneyCounter", hudX(52), hudY(14));
    money->hitArea = HitShape::rect(0, 0, 150, 32);
    setBounds(*money, 0, 0, 150, 32);
    money->addChild(
        displayField("money", "0", 0, 0, 150, 32, style(24, true, TextStyle::Align::Left)));

    // The floating price: its text hangs just below the counter's line and rises past it. It
    // rests transparent until the catapult is bought.
    auto minus = part(hud, "moneyMinusMC", "moneyMinusMC", hudX(130), hudY(14));
    minus->alpha = 0;
    minus->hitArea = HitShape::rect(0, 30, 90, 24);
    setBounds(*minus, 0, 30, 90, 24);
    minus->addChild(
        displayField("moneyMinus", "", 0, 30, 90, 24, style(18, true, TextStyle::Align::Left)));
}

void buildMainInterface(Clip& hud) {
    // Menu button in the top-right corner (stage x 728..800, y 0..64).
    button(hud, "menuBtn", "button_menu", hudX(764), hudY(32), 60, 52);
    // The mute button beside it (stage x 690..734).
    auto mute = Clip::make("muteBtn");
    buildInto("muteBtn", *mute);
    placed(hud, mute, hudX(712), hudY(32));

    for (const auto& place : AbilityButtons) {
        auto b = Clip::make(std::string(place.name));
        buildInto(place.art, *b);
        placed(hud, b, hudX(place.stageX), hudY(AbilityStageY));
    }

    addMoney(hud);
    // The game speed right of the money (stage x 224..280): frames 1, 2, 3 show x1, x2, x4.
    button(hud, "speedBtn", "button_speed", hudX(SpeedButtonX), hudY(30), 56, 44);
    // While a replay plays, a plate at the top centre says so (stage x 340..460).
    auto mark = Clip::make("replayMark", "replay_mark");
    setBounds(*mark, -60, -15, 120, 30);
    mark->mouseEnabled = false;
    mark->visible = false;
    placed(hud, mark, hudX(400), hudY(30));

    auto pause = Clip::make();
    buildInto("window_pause", *pause);
    addWindow(hud, "pauseWnd", pause);
    // The question a restart by key asks, over the pause panel.
    if (Clip* pauseWnd = hud.getChildByName("pauseWnd")) {
        auto ask = Clip::make("restartAsk");
        buildInto("restart_question", *ask);
        placed(*pauseWnd, ask, 0, 0);
    }
    addWindow(hud, "winWindow", create<ExpWindow>("Window_win"));
    addWindow(hud, "loseWindow", create<ExpWindow>("window_lose"));
    // The story of the battle, opened from the win and lose windows, over them.
    auto stats = Clip::make("statsPanel");
    buildInto("window_stats", *stats);
    placed(hud, stats, -HalfW, -HalfH);
    // The settings, opened from the pause panel, over everything else.
    auto settings = Clip::make("settingsWnd");
    buildInto("window_settings", *settings);
    placed(hud, settings, -HalfW, -HalfH);

    // The money parts never take a click: it passes to whatever lies below them.
    hud.setFrameScript(1, [](Clip& c) {
        for (std::string_view name : {"money", "moneyIcon", "moneyMinusMC"}) {
            if (Clip* piece = c.getChildByName(name)) passPointer(*piece);
        }
    });
}

}  // namespace

void registerHudClips() {
    registerClip("MainInterface", buildMainInterface);
    registerClip("price_tag", buildPriceTag);
    registerClip("button_speed", buildSpeedButton);
    registerClip("icon_catapult", [](Clip& c) { buildAbilityIcon(c, true); });
    registerClip("icon_population_boom", [](Clip& c) { buildAbilityIcon(c, true); });
    registerClip("icon_bird_bomber", [](Clip& c) { buildAbilityIcon(c, false); });
    registerClip("icon_reinforcements", [](Clip& c) { buildAbilityIcon(c, true); });
    registerClip("button_win_04", buildWinShopButton);
    registerClip("window_pause", buildPausePanel);
    registerClip("Window_win", buildWinPanel);
    registerClip("window_lose", buildLosePanel);
}

}  // namespace kelvorn::art

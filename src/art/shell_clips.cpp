// The shell's screens and their buttons: the preloader, the developer splash, the cover with its
// credits panel and erase-progress question, the level select with its level buttons, the
// upgrade shop, the final screen, the mute button and the link buttons.
//
// Screens are drawn on the whole stage with their origin at its top-left corner. Buttons hang
// from their centre (the hover effect scales them about it) and carry their label as a text
// field `label` above the picture.
#include <array>
#include <string>
#include <string_view>

#include "art/builtins.h"
#include "art/library.h"
#include "widgets/link_buttons.h"

namespace kelvorn::art {

namespace {

constexpr double W = Stage::Width;
constexpr double H = Stage::Height;

TextStyle style(double size, bool bold = true, TextStyle::Align align = TextStyle::Align::Center,
                std::uint32_t color = 0xFFFFFF) {
    return textStyle(size, bold, align, color);
}

// The whole stage as the clip's picture and pointer shape.
void stageSized(Clip& c) {
    setBounds(c, 0, 0, W, H);
    c.hitArea = HitShape::rect(0, 0, W, H);
}

// A button centred on (x, y): built by `artName` when that names a clip (a link button brings
// its behaviour so), with a w × h hit area and picture, and its label.
ClipPtr button(Clip& parent, std::string name, std::string_view artName, double x, double y,
               double w, double h, std::string label = {}, double labelSize = 17) {
    auto b = Clip::make(std::move(name));
    buildInto(artName, *b);
    b->buttonMode = true;
    b->mouseChildren = false;
    b->hitArea = HitShape::rect(-w / 2, -h / 2, w, h);
    setBounds(*b, -w / 2, -h / 2, w, h);
    if (!label.empty()) {
        // Labels sit a little right of centre on wide buttons, clear of the icon at the left.
        const double shift = w >= 140 ? 24 : 0;
        b->addChild(textField("label", std::move(label), -w / 2 + shift, -h / 2 - 2, w - shift,
                              h - 3, style(labelSize)));
    }
    return placed(parent, b, x, y);
}

ClipPtr text(Clip& parent, std::string name, std::string value, double x, double y, double w,
             double h, TextStyle s) {
    return placed(parent, textField(std::move(name), std::move(value), 0, 0, w, h, s), x, y);
}

// --- small clips -----------------------------------------------------------------------------

// Two stopped frames: 1 sound on, 2 muted.
void buildMuteButton(Clip& c) {
    c.setTotalFrames(2);
    stopOnEveryFrame(c);
    c.stop();
    c.setFrameScript(1, [](Clip& self) {
        self.stop();
        self.buttonMode = true;
    });
    c.buttonMode = true;
    c.mouseChildren = false;
    c.hitArea = HitShape::rect(-22, -22, 44, 44);
    setBounds(c, -22, -22, 44, 44);
}

// A level button: 1 locked, 2 open, 3 won; its number `label`; `anim`, a small dance of the ant
// on its top that the level select plays while the pointer is over an open button; `bestTime`,
// shown under the number once the level has a best time.
constexpr int LevelAnimFrames = 16;
void buildLevelButton(Clip& c) {
    c.setTotalFrames(3);
    stopOnEveryFrame(c);
    c.stop();
    c.buttonMode = true;
    c.mouseChildren = false;
    c.hitArea = HitShape::rect(-38, -32, 76, 64);
    setBounds(c, -38, -32, 76, 64);
    // On the top-right corner, clear of two-digit numbers.
    auto anim = part(c, "anim", "button_level_anim", 35, -28, LevelAnimFrames);
    setBounds(*anim, -16, -14, 32, 28);
    anim->mouseEnabled = false;
    anim->stop();
    c.addChild(displayField("label", "1", -38, -27, 76, 40, style(26)));
    // On a plate of its own over the won button's star.
    auto best = Clip::make("bestTime", "level_best_time");
    setBounds(*best, -27, 10, 54, 19);
    best->text = "";
    best->textStyle = style(12, true);
    best->mouseEnabled = false;
    best->visible = false;
    c.addChild(best);
}

// The badge that shows the experience total; the screen's `expText` lies on it.
ClipPtr expBadge(Clip& screen, double x, double y) {
    auto badge = part(screen, "expBadge", "exp_badge", x, y);
    setBounds(*badge, -85, -22, 170, 44);
    badge->mouseEnabled = false;
    return badge;
}
ClipPtr expText(Clip& screen, double x, double y) {
    return text(screen, "expText", "0", x - 55, y - 16, 130, 32,
                style(22, true, TextStyle::Align::Center, 0xFFE27A));
}

// --- preloader -------------------------------------------------------------------------------

constexpr int PreloaderFrames = 194;
constexpr int WalkerFrames = 8;

void buildPreloader(Clip& c) {
    c.setTotalFrames(PreloaderFrames);
    // The screen draws through its parts: the still picture, then the ant on its way.
    c.art.clear();
    auto back = part(c, "back", "preloader_back", 0, 0);
    setBounds(*back, 0, 0, W, H);
    back->mouseEnabled = false;

    auto link = part(c, "unvisiblelink_button", "", 0, 0);
    link->hitArea = HitShape::rect(0, 0, W, H);

    auto walker = part(c, "walker", "preloader_ant", 120, 352, WalkerFrames);
    setBounds(*walker, -34, -30, 68, 52);
    walker->mouseEnabled = false;

    auto loading = part(c, "loading", "loading", 400, 452, 100);
    setBounds(*loading, -200, -20, 400, 40);
    stopOnEveryFrame(*loading);
    loading->stop();
    loading->mouseEnabled = false;

    auto play = button(c, "playButton", "preloader_play", 400, 452, 240, 68, "PLAY", 28);
    play->visible = false;
}

// --- developer splash ------------------------------------------------------------------------

constexpr int SplashFrames = 100;

void buildSplash(Clip& c) {
    c.setTotalFrames(SplashFrames);
    c.art.clear();
    stageSized(c);
    c.mouseChildren = false;
    auto back = part(c, "back", "splash_back", 0, 0);
    setBounds(*back, 0, 0, W, H);
    auto logo = part(c, "logo", "quillon_logo", 400, 290);
    setBounds(*logo, -221, -91, 442, 182);
    logo->alpha = 0;
}

// --- cover -----------------------------------------------------------------------------------

// The credits panel: a shade over the stage and the window `wind`, which drops in from above the
// stage to its centre and holds the developer's logo `actLogo`.
void buildCredits(Clip& cred) {
    auto curtain = part(cred, "curtain", "curtain", 0, 0);
    curtain->hitArea = HitShape::rect(0, 0, W, H);
    setBounds(*curtain, 0, 0, W, H);
    curtain->alpha = 0;

    auto wind = part(cred, "wind", "cred_wind", 400, -300);
    wind->hitArea = HitShape::rect(-230, -190, 460, 380);
    setBounds(*wind, -230, -190, 460, 380);
    auto logo = part(*wind, "actLogo", "quillon_logo", 0, 122);
    logo->hitArea = HitShape::rect(-110, -40, 220, 80);
    setBounds(*logo, -110, -40, 220, 80);
    logo->buttonMode = true;
    logo->mouseChildren = false;
}

// The question before the progress is erased: a shade that takes every click, and a panel with
// its two answers.
void buildConfirm(Clip& confirm) {
    auto shade = part(confirm, "shade", "curtain", 0, 0);
    shade->hitArea = HitShape::rect(0, 0, W, H);
    setBounds(*shade, 0, 0, W, H);
    shade->alpha = 0.6;
    auto panel = part(confirm, "panel", "confirm_panel", 400, 300);
    panel->hitArea = HitShape::rect(-200, -115, 400, 230);
    setBounds(*panel, -200, -115, 400, 230);
    button(confirm, "yesBtn", "button_erase_yes", 312, 358, 160, 48, "Erase");
    button(confirm, "noBtn", "button_erase_no", 488, 358, 160, 48, "Keep");
    confirm.visible = false;
}

void buildCover(Clip& c) {
    stageSized(c);
    c.hitArea = {};
    button(c, "playBtn", "cover_play", 400, 318, 230, 66, "Play", 28);
    button(c, "cred_btn", "cover_credits", 400, 396, 190, 46, "Credits");
    button(c, "mg_btn", "button_moregames_congrat", 400, 454, 190, 42, "More games", 16);
    auto logo = part(c, "morvane", "morvane_logo", 96, 556);
    logo->hitArea = HitShape::rect(-76, -30, 152, 60);
    setBounds(*logo, -76, -30, 152, 60);
    makeLinkButton(*logo, LinkPage::PublisherHome, "_blank", false);

    button(c, "openLevelsBtn", "cover_unlock", 690, 516, 196, 36, "Open all levels", 14);
    button(c, "deleteBtn", "cover_erase", 690, 560, 196, 36, "Erase progress", 14);
    // Below the path art, between the logo and the buttons.
    auto note = text(c, "notice", "", 190, 552, 400, 26,
                     style(17, true, TextStyle::Align::Center, 0xFFF4DC));
    note->alpha = 0;

    auto mute = Clip::make("muteBtn");
    buildInto("muteBtn", *mute);
    placed(c, mute, 764, 36);
    auto settings = Clip::make("settingsBtn");
    buildInto("button_settings", *settings);
    placed(c, settings, 712, 36);
    // Shown by the desktop game only.
    button(c, "quitBtn", "cover_quit", 400, 560, 150, 40, "Quit", 17);

    auto confirm = part(c, "confirm", "", 0, 0);
    buildConfirm(*confirm);
    auto cred = part(c, "cred", "", 0, 0);
    buildCredits(*cred);
    cred->visible = false;
    auto window = Clip::make("settingsWnd");
    buildInto("window_settings", *window);
    placed(c, window, 0, 0);
}

// --- level select ----------------------------------------------------------------------------

void buildLevelSelect(Clip& c) {
    stageSized(c);
    c.hitArea = {};
    expBadge(c, 112, 40);
    expText(c, 112, 40);
    for (int i = 0; i < 25; ++i) {
        auto b = Clip::make("lvl" + std::to_string(i + 1));
        buildInto("button_level", *b);
        if (Clip* label = b->getChildByName("label")) label->text = std::to_string(i + 1);
        placed(c, b, 200 + 100 * (i % 5), 150 + 78 * (i / 5));
    }
    button(c, "mmBtn", "button_main_menu", 105, 548, 170, 48, "Menu");
    button(c, "shopBtn", "button_upgrades", 290, 548, 170, 48, "Upgrades");
    button(c, "nlBtn", "button_next_level", 500, 548, 210, 54, "Next level", 19);
    button(c, "pmggBtn", "button_moregames_congrat", 702, 548, 170, 42, "More games", 16);
    auto mute = Clip::make("muteBtn");
    buildInto("muteBtn", *mute);
    placed(c, mute, 764, 36);
}

// --- shop --------------------------------------------------------------------------------------

constexpr int Upgrades = 9;

// One upgrade's slot: its icon `anim` (the button, holding the marker `ind`) and its level
// display `level` (frame L: level L).
void buildUpgradeSlot(Clip& slot, int n) {
    setBounds(slot, -64, -62, 128, 124);
    auto icon = part(slot, "anim", "shop_icon", 0, -12, Upgrades);
    stopOnEveryFrame(*icon);
    icon->gotoAndStop(n);
    icon->hitArea = HitShape::rect(-40, -40, 80, 80);
    setBounds(*icon, -40, -40, 80, 80);
    auto ind = part(*icon, "ind", "shop_ind", 30, -30);
    setBounds(*ind, -12, -12, 24, 24);
    ind->visible = false;
    auto level = part(slot, "level", "shop_level", 0, 44, 6);
    setBounds(*level, -54, -9, 108, 18);
    stopOnEveryFrame(*level);
    level->stop();
    level->mouseEnabled = false;
}

// The picture and words of the selected upgrade: frame N shows upgrade N. Its text fields are
// set by the shop, which knows the levels.
void buildUpgradeInfo(Clip& info) {
    info.setTotalFrames(Upgrades);
    stopOnEveryFrame(info);
    info.stop();
    info.mouseEnabled = false;
    info.mouseChildren = false;
    setBounds(info, -155, -160, 310, 320);
    text(info, "title", "", -145, -16, 290, 30,
         style(21, true, TextStyle::Align::Center, 0xFFD24A));
    for (int i = 0; i < 3; ++i) {
        text(info, "desc" + std::to_string(i + 1), "", -145, 16 + 20 * i, 290, 20,
             style(14, false, TextStyle::Align::Center, 0xFFF4DC));
    }
    text(info, "now", "", -145, 90, 290, 20, style(14, true, TextStyle::Align::Center, 0xB8F08A));
    text(info, "next", "", -145, 110, 290, 20, style(14, true, TextStyle::Align::Center, 0xFFC870));
}

void buildShop(Clip& c) {
    stageSized(c);
    c.hitArea = {};
    expBadge(c, 112, 40);
    expText(c, 112, 40);
    for (int n = 1; n <= Upgrades; ++n) {
        auto slot = Clip::make("upg" + std::to_string(n), "shop_slot");
        buildUpgradeSlot(*slot, n);
        placed(c, slot, 95 + 140 * ((n - 1) % 3), 165 + 132 * ((n - 1) / 3));
    }
    auto info = part(c, "currUpg", "shop_info", 625, 228);
    buildUpgradeInfo(*info);
    auto cur = part(c, "curLevel", "shop_level", 625, 405, 6);
    setBounds(*cur, -78, -11, 156, 22);
    stopOnEveryFrame(*cur);
    cur->stop();
    cur->mouseEnabled = false;
    auto price = part(c, "price", "shop_price", 625, 444);
    setBounds(*price, -72, -18, 144, 36);
    price->mouseEnabled = false;
    text(c, "costText", "0", 625 - 40, 444 - 15, 100, 30,
         style(21, true, TextStyle::Align::Center, 0xFFE27A));
    auto buy = button(c, "buyBtn", "shop_buy", 625, 500, 190, 52, "Buy", 22);
    buy->setTotalFrames(2);
    stopOnEveryFrame(*buy);
    buy->stop();

    button(c, "slBtn", "button_levels", 102, 562, 180, 46, "Levels");
    button(c, "mgBtn", "button_moregames_congrat", 294, 562, 180, 42, "More games", 16);
    button(c, "wlktrBtn", "button_Walkthrough_gameplay", 486, 562, 180, 42, "Walkthrough", 16);
    auto mute = Clip::make("muteBtn");
    buildInto("muteBtn", *mute);
    placed(c, mute, 764, 36);
}

// --- final screen --------------------------------------------------------------------------

constexpr int FireworkFrames = 45;

void buildFinal(Clip& c) {
    stageSized(c);
    c.hitArea = {};
    // Three bursts over the colony, each starting at its own point of the cycle.
    const std::array<std::array<double, 3>, 3> bursts{
        {{150, 130, 1}, {650, 110, 16}, {420, 70, 31}}};
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        auto burst = part(c, "firework" + std::to_string(i + 1), "final_firework", bursts[i][0],
                          bursts[i][1], FireworkFrames);
        setBounds(*burst, -80, -80, 160, 160);
        burst->mouseEnabled = false;
        burst->gotoAndPlay(static_cast<int>(bursts[i][2]));
    }
    text(c, "title", "The colony is yours!", 100, 190, 600, 50,
         style(40, true, TextStyle::Align::Center, 0xFFD24A));
    text(c, "message", "Every one of the 25 levels is won.", 100, 244, 600, 28, style(20));
    text(c, "expText", "", 100, 280, 600, 28, style(20, true, TextStyle::Align::Center, 0xFFE27A));
    text(c, "upgrades", "", 100, 312, 600, 24, style(17, false));
    button(c, "mmBtn", "button_main_menu", 300, 500, 190, 52, "Menu");
    button(c, "slBtn", "button_levels", 500, 500, 190, 52, "Levels");
    button(c, "addGameBtn", "addGameToSite", 400, 566, 260, 40, "Put the game on your site", 14);
    auto mute = Clip::make("muteBtn");
    buildInto("muteBtn", *mute);
    placed(c, mute, 764, 36);
}

// --- link buttons --------------------------------------------------------------------------

void linkClip(std::string name, LinkPage page, std::string_view window) {
    registerClip(std::move(name),
                 [page, window](Clip& c) { makeLinkButton(c, page, window, true); });
}

}  // namespace

void registerShellClips() {
    registerClip("allpreloaderinthismc", buildPreloader);
    registerClip("QuillonSplash", buildSplash);
    registerClip("cover_mc", buildCover);
    registerClip("window_selectlevel", buildLevelSelect);
    registerClip("shop", buildShop);
    registerClip("final_mc", buildFinal);
    registerClip("button_level", buildLevelButton);
    registerClip("muteBtn", buildMuteButton);
    linkClip("addGameToSite", LinkPage::Download, "_blank");
    linkClip("button_Walkthrough_gameplay", LinkPage::Walkthrough, "_self");
    linkClip("button_moregames_congrat", LinkPage::PublisherHome, "_blank");
    linkClip("button_moregames_pause", LinkPage::PublisherHome, "_blank");
}

}  // namespace kelvorn::art

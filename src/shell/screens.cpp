#include "shell/screens.h"

#include <functional>
#include <memory>
#include <string>

#include "art/library.h"
#include "battlefield/game_level.h"
#include "shell/hover_effect.h"
#include "shell/main_class.h"
#include "shell/upgrade_tables.h"

namespace kelvorn {

namespace {

// Frames the developer splash stays up before the shell moves on to the cover (2 s).
constexpr int SplashFrames = 60;

TextStyle titleStyle() {
    TextStyle s;
    s.size = 32;
    s.bold = true;
    s.align = TextStyle::Align::Center;
    return s;
}

TextStyle buttonStyle(double size) {
    TextStyle s;
    s.size = size;
    s.bold = true;
    s.align = TextStyle::Align::Center;
    return s;
}

// A screen clip named after its label, with a title across the top.
ClipPtr plainScreen(std::string_view label, std::string title) {
    auto screen = Clip::make(std::string(label));
    screen->addChild(
        art::textField("title", std::move(title), 0, 40, Stage::Width, 44, titleStyle()));
    return screen;
}

// A button centred on (x, y): a rect that takes the pointer, its text, the hover effect, and
// `onClick` (when given) on a click.
ClipPtr addButton(MainClass& shell, Clip& screen, std::string name, std::string text, double x,
                  double y, double w, double h, std::function<void()> onClick) {
    auto button = Clip::make(std::move(name), "button");
    button->hitArea = HitShape::rect(-w / 2, -h / 2, w, h);
    button->boundsX = -w / 2;
    button->boundsY = -h / 2;
    button->boundsW = w;
    button->boundsH = h;
    button->mouseChildren = false;
    button->addChild(art::textField("label", std::move(text), -w / 2, -h / 2 + (h - 24) / 2, w, 24,
                                    buttonStyle(h >= 50 ? 20 : 16)));
    Tweener& tweens = shell.services().runtime.tweens;
    Clip* raw = button.get();
    button->on(ev::MouseOver, [&tweens, raw](Event&) { hoverOver(tweens, *raw); });
    button->on(ev::MouseOut, [&tweens, raw](Event&) { hoverOut(tweens, *raw); });
    if (onClick) {
        button->buttonMode = true;
        button->on(ev::Click, [onClick = std::move(onClick)](Event&) { onClick(); });
    }
    return art::placed(screen, button, x, y);
}

// A navigation click: the cue, then the screen.
std::function<void()> goTo(MainClass& shell, std::string label) {
    return [&shell, label = std::move(label)] {
        shell.playSnd("clickSnd");
        shell.gotoScreen(label);
    };
}

ClipPtr preloaderScreen(MainClass& shell) {
    auto screen = plainScreen("preloader", "preloader");
    addButton(shell, *screen, "playBtn", "Play", 400, 420, 200, 60, [&shell] { shell.playOn(); });
    return screen;
}

// The splash runs its own timeline and, at its end, moves the shell one frame on.
ClipPtr splashScreen(MainClass& shell) {
    auto screen = plainScreen("splash", "splash");
    screen->setTotalFrames(SplashFrames);
    screen->setFrameScript(SplashFrames, [&shell](Clip& clip) {
        clip.stop();
        shell.nextScreen();
    });
    return screen;
}

ClipPtr coverScreen(MainClass& shell) {
    auto screen = plainScreen("cover", "cover");
    addButton(shell, *screen, "playBtn", "Play", 400, 420, 200, 60, goTo(shell, "sl"));
    return screen;
}

// The level select: one button per level, open up to the highest unlocked level; the next-level
// button starts that level (past the last one once every level is won, which the host answers
// with the final screen).
ClipPtr levelSelectScreen(MainClass& shell) {
    auto screen = plainScreen("sl", "sl");
    constexpr int Columns = 5;
    for (int i = 0; i < LevelCount; ++i) {
        const auto index = static_cast<unsigned>(i);
        const bool open = index <= shell.maxLevel;
        std::function<void()> onClick;
        if (open) {
            onClick = [&shell, index] {
                shell.playSnd("clickSnd");
                shell.selectedLevel = index;
                shell.gotoScreen("game");
            };
        }
        auto button =
            addButton(shell, *screen, "lvl" + std::to_string(i + 1), std::to_string(i + 1),
                      160 + 120 * (i % Columns), 140 + 70 * (i / Columns), 90, 50, onClick);
        if (!open) button->alpha = 0.4;
    }
    addButton(shell, *screen, "nlBtn", "Next level", 400, 500, 200, 44, [&shell] {
        shell.playSnd("clickSnd");
        shell.selectedLevel = shell.maxLevel;
        shell.gotoScreen("game");
    });
    addButton(shell, *screen, "shopBtn", "Shop", 620, 560, 160, 40, goTo(shell, "shop"));
    addButton(shell, *screen, "mmBtn", "Main menu", 180, 560, 160, 40, goTo(shell, "cover"));
    return screen;
}

ClipPtr shopScreen(MainClass& shell) {
    auto screen = plainScreen("shop", "shop");
    addButton(shell, *screen, "slBtn", "Back", 400, 540, 200, 50, goTo(shell, "sl"));
    return screen;
}

ClipPtr finalScreen(MainClass& shell) {
    auto screen = plainScreen("final", "The colony is yours");
    addButton(shell, *screen, "mmBtn", "Main menu", 400, 460, 200, 50, goTo(shell, "cover"));
    return screen;
}

}  // namespace

ClipPtr makeScreen(MainClass& shell, std::string_view label) {
    if (label == "game") return std::make_shared<GameLevel>(shell.services(), shell);
    if (label == "preloader") return preloaderScreen(shell);
    if (label == "splash") return splashScreen(shell);
    if (label == "cover") return coverScreen(shell);
    if (label == "sl") return levelSelectScreen(shell);
    if (label == "shop") return shopScreen(shell);
    if (label == "final") return finalScreen(shell);
    return nullptr;  // the shell shows a plain labelled clip
}

}  // namespace kelvorn

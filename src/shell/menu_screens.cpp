/*
 * Turns a screen label into a finished screen. makeMenuScreen() pairs the label with a class and a
 * clip name, and build() creates, names and sets up the screen. No screen is kept, so each call
 * with a known label makes a new one.
 */
#include "shell/menu_screens.h"

#include <memory>
#include <string>

#include "art/library.h"
#include "shell/cover.h"
#include "shell/final_screen.h"
#include "shell/level_select.h"
#include "shell/preloader.h"
#include "shell/shop.h"
#include "shell/splash.h"

namespace kelvorn {

namespace {

template <class Screen>
ClipPtr build(MainClass& shell, std::string_view clipName, std::string_view label) {
    auto screen = art::create<Screen>(clipName);
    screen->name = std::string(label);
    // Set-up runs last because it may act at once: Shop::setUp() already saves the game.
    screen->setUp(shell);
    return screen;
}

}  // namespace

ClipPtr makeMenuScreen(MainClass& shell, std::string_view label) {
    if (label == "preloader") return build<Preloader>(shell, "allpreloaderinthismc", label);
    if (label == "splash") return build<Splash>(shell, "QuillonSplash", label);
    if (label == "cover") return build<Cover>(shell, "cover_mc", label);
    if (label == "sl") return build<LevelSelect>(shell, "window_selectlevel", label);
    if (label == "shop") return build<Shop>(shell, "shop", label);
    if (label == "final") return build<FinalScreen>(shell, "final_mc", label);
    return nullptr;
}

}  // namespace kelvorn

// The shell's screens: what each frame label shows when it is entered. The battle screen is the
// level host; the screens around it are the menu screens (shell/menu_screens.h).
#pragma once

#include <string_view>

#include "platform/display.h"

namespace kelvorn {

class MainClass;

// Builds the screen of a label ("preloader", "splash", "cover", "sl", "shop", "game", "final");
// the clip is named after its label.
ClipPtr makeScreen(MainClass& shell, std::string_view label);

}  // namespace kelvorn

// The shell's screens: what each frame label shows when it is entered. The battle screen is the
// level host; the menus are plain for now, a title and the buttons that lead on.
#pragma once

#include <string_view>

#include "platform/display.h"

namespace kelvorn {

class MainClass;

// Builds the screen of a label ("preloader", "splash", "cover", "sl", "shop", "game", "final");
// the clip is named after its label.
ClipPtr makeScreen(MainClass& shell, std::string_view label);

}  // namespace kelvorn

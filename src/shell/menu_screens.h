// The screens around the battle, built by label: "preloader", "splash", "cover", "sl", "shop" and
// "final". Each is its screen class built from its clip and set up for this entry, and is named
// after its label.
#pragma once

#include <string_view>

#include "platform/display.h"

namespace kelvorn {

class MainClass;

// Null for any other label (the battle screen is the level host's).
ClipPtr makeMenuScreen(MainClass& shell, std::string_view label);

}  // namespace kelvorn

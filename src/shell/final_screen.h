// The final screen ("final_mc"), shown once the last level is won with every level won: fireworks
// over the colony, the congratulation, the experience total and how many upgrade levels were
// bought. The player leaves it by `mmBtn` (the cover) or `slBtn` (the level select, to play any
// level again); `addGameBtn` is the link to the game's download package for other sites.
#pragma once

#include "platform/display.h"

namespace kelvorn {

class MainClass;

class FinalScreen final : public Clip {
public:
    using Clip::Clip;

    void setUp(MainClass& shell);

    // Upgrade levels bought over the nine upgrades (0 to 45).
    static int levelsBought(MainClass& shell);
};

}  // namespace kelvorn

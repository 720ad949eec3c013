/*
 * Fills in the final screen's texts from the shell's state, then wires its two ways out and the
 * mute button; a text whose clip is absent is skipped.
 */
#include "shell/final_screen.h"

#include <cmath>
#include <string>

#include "rules/upgrade_tables.h"
#include "shell/main_class.h"
#include "widgets/mute_button.h"
#include "widgets/screen_controls.h"

namespace kelvorn {

int FinalScreen::levelsBought(MainClass& shell) {
    int bought = 0;
    // Level 1 counts as nothing bought: nine upgrades at level 3 give 9 * 2 = 18.
    for (int n = 1; n <= 9; ++n) bought += shell.upgrade(n) - 1;
    return bought;
}

void FinalScreen::setUp(MainClass& shell) {
    if (Clip* exp = getChildByName("expText")) {
        // Rounded down, so 12.9 shows as 12.
        exp->text = "Experience left to spend: " +
                    std::to_string(static_cast<long long>(std::floor(shell.currentExp)));
    }
    if (Clip* upgrades = getChildByName("upgrades")) {
        upgrades->text = "Upgrade levels bought: " + std::to_string(levelsBought(shell)) + " of " +
                         std::to_string(9 * (TopUpgradeLevel - 1));
    }
    controls::navigate(shell, getChildByName("mmBtn"), "cover");
    controls::navigate(shell, getChildByName("slBtn"), "sl");
    wireMuteButton(shell, getChildByName("muteBtn"));
}

}  // namespace kelvorn

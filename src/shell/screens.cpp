#include "shell/screens.h"

#include <memory>

#include "battlefield/game_level.h"
#include "shell/main_class.h"
#include "shell/menu_screens.h"

namespace kelvorn {

ClipPtr makeScreen(MainClass& shell, std::string_view label) {
    if (label == "game") return std::make_shared<GameLevel>(shell.services(), shell);
    return makeMenuScreen(shell, label);  // null: the shell shows a plain labelled clip
}

}  // namespace kelvorn

#include "desktop/focus.h"

#include "battlefield/episode.h"
#include "battlefield/game_level.h"
#include "shell/main_class.h"

namespace kelvorn {

bool pauseOnFocusLoss(const MainClass& shell) {
    GameLevel* host = shownBattle(shell);
    if (host == nullptr || !host->currentScen) return false;
    Episode& level = *host->currentScen;
    // A level that has ended no longer runs its frame update; a tutorial shows its own windows
    // and its pause toggle does not freeze the level.
    if (level.levelPaused || level.tutorialMode || !level.updateSubscribed()) return false;
    level.pauseGame();
    return level.levelPaused;
}

}  // namespace kelvorn

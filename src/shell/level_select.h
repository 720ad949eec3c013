// The level select ("window_selectlevel"): the 25 level buttons `lvl1` .. `lvl25` in three looks
// (frame 1 locked, 2 open, 3 won) chosen at entry from `maxLevel`; `mmBtn` to the cover,
// `shopBtn` to the shop, `nlBtn` to the frontier level, `pmggBtn` (more games), the mute button
// and the experience total. A won level's button shows its best time (`bestTime`, mm:ss), and
// when its fastest win is kept in the replays folder, a small control `replayBtn` on it
// (`lvl6.replayBtn`) that plays that win again.
//
// Once all 25 levels are won (`maxLevel` 25) there is no frontier level left: `nlBtn` then reads
// "Finale" and leads to the final screen, so it never starts a level that does not exist.
#pragma once

#include <vector>

#include "platform/display.h"

namespace kelvorn {

class MainClass;

class LevelSelect final : public Clip {
public:
    // The looks of a level button.
    static constexpr int Locked = 1;
    static constexpr int Open = 2;
    static constexpr int Won = 3;

    using Clip::Clip;

    void setUp(MainClass& shell);

    // The look of level button i (from 0) for a `maxLevel`.
    static int lookOf(unsigned index, unsigned maxLevel);

    // A click on an open level button: the cue, the level, the battle.
    void selectLevAndStart(const Clip* button);

    unsigned maxLevel = 0;         // copied from the shell at entry
    std::vector<Clip*> arrayBtns;  // lvl1 .. lvl25

private:
    void nextLevel();
    void offerFastestWin(unsigned index, Clip& button);
    void playFastestWin(unsigned index);

    MainClass* shell_ = nullptr;
};

}  // namespace kelvorn

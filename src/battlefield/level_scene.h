// A level scene built from its record: the base clips and waypoint markers placed as the map
// says, and the set-up script on its first frame that declares the bases and routes, stores the
// start routine and signals "SceneLoaded".
#pragma once

#include <memory>

#include "battlefield/episode.h"
#include "levels/level_def.h"

namespace kelvorn {

class LevelScene : public Episode {
public:
    LevelScene(Services& services, const LevelDef& def, EpisodeLinks links = {});

    const LevelDef& def() const { return def_; }

    // The set-up script: runs once, on the scene's first displayed frame.
    virtual void setupScene();
    // The start routine: startScene(), then the level's own steps in order.
    void runStartRoutine();

    // The start of tutorial n that the start routines call (a recording scene of the tests
    // overrides it).
    virtual void startLevelTutorial(int n);

private:
    const LevelDef& def_;
};

// Makes the scene of a level (level 5 has a class of its own).
std::shared_ptr<Episode> makeLevelScene(Services& services, const LevelDef& def,
                                        EpisodeLinks links = {});

}  // namespace kelvorn

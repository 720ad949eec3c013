// Level 5: the level of the floating apple and the swimming ant. Before its bases are declared,
// its set-up script makes both props clickable and sends the ant on its first swim.
#pragma once

#include <vector>

#include "battlefield/level_scene.h"

namespace kelvorn {

class Scene1_4 : public LevelScene {
public:
    static constexpr double SwimSeconds = 25;  // one swim along the stream
    static constexpr double RestSeconds = 15;  // waiting at the start point between swims

    Scene1_4(Services& services, const LevelDef& def, EpisodeLinks links = {});

    // The props the layout places (also the children "apple" and "ant").
    ClipPtr apple;
    ClipPtr ant;

    std::vector<Point> apple1Coord;  // the apple's spots
    int indexApple1 = 0;  // the spot the apple last moved to; 0 while at its layout place
    int apple1Count = 1;  // clicks that only shake it before a click sends it away

    // Props first, then the bases and routes, the start routine and "SceneLoaded".
    void setupScene() override;
    // The apple's leaving animation ends: on to the next spot, floating again.
    void relocateApple1();
    // A swim of the ant ends: back to the start point, whole again; the next swim in 15 s.
    void rechargeAnt();

private:
    void setupProps();
    void swimAnt(double delay);
};

}  // namespace kelvorn

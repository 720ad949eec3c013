// The clips that show one side's units on the march. The rules' column decides everything about
// the units; a look is made when its unit is sent (only while the level is drawn), shows when the
// unit appears, follows it after every movement pass and leaves the scene when the unit is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battlefield/entity.h"
#include "platform/display.h"

namespace kelvorn {

class UnitLooks {
public:
    // Makes the look of a new unit on `scene`, where the unit stands and hidden until it appears.
    void add(Clip& scene, const Unit& unit);
    // The look of the unit with this id, or null.
    Clip* find(std::uint64_t id) const;
    // The unit appeared: its look shows and its walking cycle starts where the draw says.
    void reveal(std::uint64_t id, double cycleDraw);
    // Starts a unit clip's walking cycle at the frame that a draw in [0, 1) picks among its frames.
    static void startCycle(Clip& look, double cycleDraw);
    // After a movement pass: each look goes to its unit's place and heading, and the looks whose
    // units left the column leave the scene, all at once. With `makeMissing`, a unit without a
    // look gets one (a level that is not drawn, asked for one picture).
    void follow(Clip& scene, const UnitColumn& units, bool makeMissing = false);
    // Takes the look of one unit off the scene.
    void remove(std::uint64_t id);
    // Stops, or plays, the animations inside every look.
    void stopAll();
    void playAll();
    bool empty() const { return looks_.empty(); }

private:
    struct Look {
        std::uint64_t id = 0;
        std::shared_ptr<GameEntity> clip;
        int heading = 0;  // the heading it shows
    };
    static Look make(Clip& scene, const Unit& unit);
    static void place(Look& look, const Unit& unit);

    std::vector<Look> looks_;  // rising ids, as the column
    std::vector<Look> spare_;  // the list a pass fills, kept for its room
    std::vector<Clip*> leaving_;
};

}  // namespace kelvorn

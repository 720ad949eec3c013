#include "platform/runtime.h"

namespace kelvorn {

Runtime::Runtime() : stage(std::make_shared<Stage>()) {}

void Runtime::tick() {
    if (betweenFrames.size() != 0) betweenFrames.run();
    if (keepPositionsForDrawing) stage->snapshotPositions();
    // Held: every clip stands where it is, drawn there between the ticks too.
    if (held) return;
    clock.tick();
    if (frameStart.size() != 0) frameStart.run();
    tweens.advance();
    ticker.run();
    stage->advanceTimelines();
    if (afterTimelines.size() != 0) afterTimelines.run();
    if (afterFrame.size() != 0) afterFrame.run();
}

}  // namespace kelvorn

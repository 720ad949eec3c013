#include "platform/runtime.h"

namespace kelvorn {

Runtime::Runtime() : stage(std::make_shared<Stage>()) {}

void Runtime::tick() {
    if (keepPositionsForDrawing) stage->snapshotPositions();
    clock.tick();
    tweens.advance();
    ticker.run();
    stage->advanceTimelines();
}

}  // namespace kelvorn

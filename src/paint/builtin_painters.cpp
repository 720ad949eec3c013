// The list of painter groups; each group registers the painters of one family of clips.
#include "paint/painter.h"

namespace kelvorn::paint {

void registerBuiltinPainters() {
    static bool done = false;
    if (done) return;
    done = true;
    registerPainter("text", paintText);
}

}  // namespace kelvorn::paint

#include "art/builtins.h"
#include "art/library.h"

namespace kelvorn::art {

void registerHudClips() {}

}  // namespace kelvorn::art

#include "art/builtins.h"
#include "art/library.h"

namespace kelvorn::art {

void registerEffectClips() {}

}  // namespace kelvorn::art

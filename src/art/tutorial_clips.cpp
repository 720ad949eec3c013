#include "art/builtins.h"
#include "art/library.h"

namespace kelvorn::art {

void registerTutorialClips() {}

}  // namespace kelvorn::art

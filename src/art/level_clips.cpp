#include "art/builtins.h"
#include "art/library.h"

namespace kelvorn::art {

void registerLevelClips() {}

}  // namespace kelvorn::art

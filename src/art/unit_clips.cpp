#include "art/builtins.h"
#include "art/library.h"

namespace kelvorn::art {

void registerUnitClips() {}

}  // namespace kelvorn::art

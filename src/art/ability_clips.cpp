#include "art/builtins.h"
#include "art/library.h"

namespace kelvorn::art {

void registerAbilityClips() {}

}  // namespace kelvorn::art

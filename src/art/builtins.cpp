#include "art/builtins.h"

namespace kelvorn::art {

void registerBuiltinClips() {}

}  // namespace kelvorn::art

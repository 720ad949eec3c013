#include "art/builtins.h"
#include "art/library.h"

namespace kelvorn::art {

void registerShellClips() {}

}  // namespace kelvorn::art

// Registers every clip of the game with the art library. Each group of clips lives in a file of
// its own and adds its registration call here.
#pragma once

namespace kelvorn::art {

void registerBuiltinClips();

}  // namespace kelvorn::art

// The console's view of a running level: the `set` fields of the battle and the path roots
// `level`, `hud`, `tut` and bare base names (the `game` part of `state` is console/snapshot.h's).
#pragma once

namespace kelvorn {

class Console;

void registerBattleCommands(Console& console);

}  // namespace kelvorn

// The console's view of a running level: the `game` part of `state`, the `set` fields of the
// battle, and the path roots `level`, `hud`, `tut` and bare base names.
#pragma once

namespace kelvorn {

class Console;

void registerBattleCommands(Console& console);

}  // namespace kelvorn

// The console's view of the player's settings: the `setting NAME VALUE` command and the `state`
// fields `settings` (every setting by the names of the settings file) and `ownerColours` (the
// colour each owner is drawn in, in the palette chosen).
#pragma once

namespace kelvorn {

class Console;

void registerSettingsCommands(Console& console);

}  // namespace kelvorn

/*
 * Lets the console change the player's settings and show them. The `setting` command passes its
 * two words to the game's Settings object and replies with the resulting values, while a state
 * extension adds those values and the owner colours to a state object. Both callbacks look the
 * Settings object up again on each call, so no copy of the settings is kept here.
 */
#include "console/console_settings.h"

#include <string>

#include "console/console.h"
#include "console/console_internal.h"
#include "rules/owner_colours.h"
#include "rules/settings.h"

namespace kelvorn {

namespace {

Json settingsJson(const SettingValues& v) {
    Json out = Json::object();
    out.set("volume", v.volume);
    out.set("muted", v.muted);
    out.set("fullscreen", v.fullscreen);
    out.set("palette", paletteName(v.palette));
    out.set("multiSend", v.multiSend);
    out.set("windowWidth", v.windowWidth);
    out.set("windowHeight", v.windowHeight);
    return out;
}

Json coloursJson(Palette palette) {
    Json out = Json::object();
    const auto& colours = ownerColours(palette);
    // Names and colours are paired by index, so OwnerNames and the palette's array must list the
    // owners in the same order.
    for (std::size_t i = 0; i < OwnerCount; ++i) {
        out.set(std::string(OwnerNames[i]), colourText(colours[i].main));
    }
    return out;
}

}  // namespace

void registerSettingsCommands(Console& console) {
    Console* c = &console;
    console.addCommand("setting", [c](const Console::Args& args, Json& reply) {
        detail::expectArgs(args, 2, 2, "setting NAME VALUE");
        Settings& settings = c->game().main->settings();
        // An empty text means the value was taken; otherwise it is the reason passed on to the
        // user.
        const std::string refused = settings.set(args[0], args[1]);
        if (!refused.empty()) detail::refuse("setting: " + refused);
        reply.set("settings", settingsJson(settings.values()));
    });
    console.addStateExtension([c](Json& state) {
        const Settings& settings = c->game().main->settings();
        state.set("settings", settingsJson(settings.values()));
        state.set("ownerColours", coloursJson(settings.palette()));
    });
}

}  // namespace kelvorn

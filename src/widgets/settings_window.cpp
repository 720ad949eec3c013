/*
 * Connects the settings window's named parts to the shell's Settings in both directions. A click
 * changes a setting through one of its setters, and the watcher redraws the whole window from the
 * stored values, so no handler updates a control itself. Children are looked up by name, and a
 * part that is missing is skipped. Opening the window only redraws and shows it; its controls
 * respond once wireSettingsWindow has run.
 */
#include "widgets/settings_window.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "widgets/game_shell.h"
#include "widgets/screen_controls.h"

namespace kelvorn {

namespace {

// Frame 2 is on and frame 1 is off; for the palette, colour-blind counts as on.
void showSwitch(Clip* toggle, bool on, const std::string& label) {
    if (toggle == nullptr) return;
    toggle->gotoAndStop(on ? 2 : 1);
    if (Clip* text = toggle->getChildByName("label")) text->text = label;
}

std::string onOff(bool on) {
    return on ? "On" : "Off";
}

// Shows every setting as it is now.
void refresh(const Settings& settings, Clip& window) {
    const SettingValues& v = settings.values();
    if (Clip* bar = window.getChildByName("volumeBar")) {
        // Frames count from 1, so volume 0 shows frame 1 and volume 30 shows frame 31.
        bar->gotoAndStop(v.volume + 1);
        if (Clip* text = bar->getChildByName("volumeText")) {
            text->text = std::to_string(v.volume) + " %";
        }
    }
    // The switch stands for sound on, the reverse of the stored flag: muted gives frame 1 and
    // "Off".
    showSwitch(window.getChildByName("muteToggle"), !v.muted, onOff(!v.muted));
    showSwitch(window.getChildByName("fullscreenToggle"), v.fullscreen, onOff(v.fullscreen));
    showSwitch(window.getChildByName("paletteToggle"), v.palette == Palette::ColourBlind,
               v.palette == Palette::ColourBlind ? "Colour-blind" : "Standard");
    showSwitch(window.getChildByName("multiSendToggle"), v.multiSend, onOff(v.multiSend));
    if (Clip* swatches = window.getChildByName("swatches")) {
        swatches->gotoAndStop(v.palette == Palette::ColourBlind ? 2 : 1);
    }
}

// A control of the window: a click changes a setting, then plays the click cue (after the
// change, so that turning the sound on is heard and turning it off is not).
void control(GameShell& shell, Clip& window, const char* name, std::function<void()> change) {
    Clip* c = window.getChildByName(name);
    if (c == nullptr) return;
    controls::hover(shell, c);
    GameShell* s = &shell;
    controls::click(c, [s, change = std::move(change)] {
        change();
        s->playSnd("clickSnd");
    });
}

}  // namespace

void wireSettingsWindow(GameShell& shell, Clip* window) {
    if (window == nullptr) return;
    Clip& w = *window;
    Settings& settings = shell.settings();
    Settings* st = &settings;
    control(shell, w, "volumeDownBtn", [st] { st->setVolume(st->volume() - VolumeStep); });
    control(shell, w, "volumeUpBtn", [st] { st->setVolume(st->volume() + VolumeStep); });
    control(shell, w, "muteToggle", [st] { st->setMuted(!st->muted()); });
    control(shell, w, "fullscreenToggle", [st] { st->setFullscreen(!st->fullscreen()); });
    control(shell, w, "paletteToggle", [st] {
        st->setPalette(st->palette() == Palette::ColourBlind ? Palette::Standard
                                                             : Palette::ColourBlind);
    });
    control(shell, w, "multiSendToggle", [st] { st->setMultiSend(!st->multiSend()); });

    // A click on the bar sets the volume at that point: its left end is 0 %, its right 100 %.
    if (Clip* bar = w.getChildByName("volumeBar")) {
        bar->buttonMode = true;
        GameShell* s = &shell;
        // controls::click passes no event to its action, and this handler needs the pointer's
        // position.
        bar->on(ev::Click, [s, st, bar](Event& e) {
            const Point local = bar->globalToLocal({e.stageX, e.stageY});
            // Written as a negation so that a NaN width is refused too; a NaN position would pass
            // through clamp and leave lround without a valid number.
            if (!(bar->boundsW > 0) || std::isnan(local.x)) return;
            // With boundsX -50 and boundsW 200, a local x of 10 gives (10 + 50) / 200 = 0.3, so 30
            // %.
            const double share = std::clamp((local.x - bar->boundsX) / bar->boundsW, 0.0, 1.0);
            st->setVolume(static_cast<int>(std::lround(share * Sound::MaxVolume)));
            s->playSnd("clickSnd");
        });
    }

    Clip* close = w.getChildByName("closeBtn");
    controls::hover(shell, close);
    GameShell* s = &shell;
    controls::click(close, [s, window] { closeSettingsWindow(*s, *window); });

    refresh(settings, w);
    // The watch is tied to the window's weak pointer because the handler itself uses the raw one.
    settings.watch(w.weak_from_this(), [st, window] { refresh(*st, *window); });
}

void wireSettingsButton(GameShell& shell, Clip* button, Clip* window) {
    if (button == nullptr || window == nullptr) return;
    controls::hover(shell, button);
    GameShell* s = &shell;
    controls::click(button, [s, window] { openSettingsWindow(*s, *window); });
}

void openSettingsWindow(GameShell& shell, Clip& window) {
    shell.playSnd("clickSnd");
    refresh(shell.settings(), window);
    window.visible = true;
}

void closeSettingsWindow(GameShell& shell, Clip& window) {
    if (!window.visible) return;
    shell.playSnd("clickSnd");
    window.visible = false;
}

bool settingsWindowOpen(const Clip* window) {
    return window != nullptr && window->visible;
}

}  // namespace kelvorn

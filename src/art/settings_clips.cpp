// The settings window and what goes with it: the settings button (a cog), the cover's quit
// button, the window of keyboard shortcuts and the question before a level restarts by key.
//
// The settings and shortcut windows are drawn on the whole stage with their origin at its top
// left corner (the HUD, whose origin is the stage centre, places them at (-400, -300)); the
// restart question hangs from its centre, as the HUD's windows do. Every window has a shade that
// takes the pointer, so nothing below it can be clicked while it is up.
#include <string>
#include <string_view>

#include "art/builtins.h"
#include "art/library.h"

namespace kelvorn::art {

namespace {

constexpr double W = Stage::Width;
constexpr double H = Stage::Height;

TextStyle style(double size, bool bold = true, TextStyle::Align align = TextStyle::Align::Center,
                std::uint32_t color = 0xFFFFFF) {
    return textStyle(size, bold, align, color);
}

constexpr std::uint32_t InkText = 0x3A2210;

// A button centred on (x, y) with a w × h face, drawn by `artName`, and its label.
ClipPtr button(Clip& parent, std::string name, std::string artName, double x, double y, double w,
               double h, std::string label = {}, double labelSize = 16) {
    auto b = Clip::make(std::move(name), std::move(artName));
    b->buttonMode = true;
    b->mouseChildren = false;
    b->hitArea = HitShape::rect(-w / 2, -h / 2, w, h);
    setBounds(*b, -w / 2, -h / 2, w, h);
    if (!label.empty()) {
        const double shift = w >= 140 ? 20 : 0;
        b->addChild(textField("label", std::move(label), -w / 2 + shift, -h / 2 - 2, w - shift,
                              h - 3, style(labelSize)));
    }
    return placed(parent, b, x, y);
}

// A shade over the whole stage that takes every click.
void shade(Clip& window, double alpha) {
    auto s = part(window, "curtain", "curtain", 0, 0);
    s->hitArea = HitShape::rect(0, 0, W, H);
    setBounds(*s, 0, 0, W, H);
    s->alpha = alpha;
}

// --- the settings button and the quit button ------------------------------------------------

// The cog: a small square button like the mute button.
void buildSettingsButton(Clip& c) {
    c.buttonMode = true;
    c.mouseChildren = false;
    c.hitArea = HitShape::rect(-22, -22, 44, 44);
    setBounds(c, -22, -22, 44, 44);
}

// --- the settings window --------------------------------------------------------------------

// A switch: frame 1 off, frame 2 on; its text `label` says what it is set to.
void buildToggle(Clip& c) {
    c.setTotalFrames(2);
    stopOnEveryFrame(c);
    c.stop();
    c.buttonMode = true;
    c.mouseChildren = false;
    c.hitArea = HitShape::rect(-85, -18, 170, 36);
    setBounds(c, -85, -18, 170, 36);
    c.addChild(textField("label", "Off", -58, -18, 138, 33, style(16)));
}

// The volume: frame v + 1 shows v % (0 to 100); a click on it sets the volume at that point.
constexpr int VolumeFrames = 101;
constexpr double VolumeBarW = 124;
void buildVolumeBar(Clip& c) {
    c.setTotalFrames(VolumeFrames);
    stopOnEveryFrame(c);
    c.stop();
    c.buttonMode = true;
    c.mouseChildren = false;
    c.hitArea = HitShape::rect(-VolumeBarW / 2, -16, VolumeBarW, 32);
    setBounds(c, -VolumeBarW / 2, -16, VolumeBarW, 32);
    c.addChild(textField("volumeText", "100 %", -VolumeBarW / 2, -14, VolumeBarW, 28, style(15)));
}

struct Row {
    std::string_view label;
    std::string_view control;  // empty: the volume row
};
constexpr Row Rows[] = {
    {"Volume", ""},
    {"Sound", "muteToggle"},
    {"Fullscreen", "fullscreenToggle"},
    {"Colours", "paletteToggle"},
    {"Send from several bases", "multiSendToggle"},
};
constexpr double FirstRowY = 150;
constexpr double RowStep = 48;
constexpr double LabelX = 180;
constexpr double ControlX = 528;

void buildSettingsWindow(Clip& c) {
    c.art.clear();
    shade(c, 0.6);
    auto panel = part(c, "panel", "settings_panel", 400, 300);
    panel->hitArea = HitShape::rect(-250, -235, 500, 470);
    setBounds(*panel, -250, -235, 500, 470);

    double y = FirstRowY;
    for (const Row& row : Rows) {
        placed(c,
               textField(std::string(row.label) + "Label", std::string(row.label), 0, 0, 240, 30,
                         style(17, true, TextStyle::Align::Left, InkText)),
               LabelX, y - 15);
        if (row.control.empty()) {
            button(c, "volumeDownBtn", "button_volume_down", ControlX - 87, y, 40, 36);
            auto bar = Clip::make("volumeBar");
            buildInto("settings_volume_bar", *bar);
            placed(c, bar, ControlX, y);
            button(c, "volumeUpBtn", "button_volume_up", ControlX + 87, y, 40, 36);
        } else {
            auto toggle = Clip::make(std::string(row.control));
            buildInto("settings_toggle", *toggle);
            placed(c, toggle, ControlX, y);
        }
        y += RowStep;
    }
    // The four owners as the palette draws them, beside the palette's switch.
    auto swatches = part(c, "swatches", "settings_swatches", 330, FirstRowY + 3 * RowStep, 2);
    setBounds(*swatches, -48, -9, 96, 18);
    stopOnEveryFrame(*swatches);
    swatches->stop();
    swatches->mouseEnabled = false;

    // The keyboard's shortcuts.
    const double keysY = FirstRowY + 5 * RowStep + 4;
    placed(c,
           textField("keysTitle", "Keys", 0, 0, 440, 24,
                     style(16, true, TextStyle::Align::Left, InkText)),
           LabelX, keysY - 12);
    placed(c,
           textField("keysText", "Esc or P  pause     M  sound on or off     R  restart the level",
                     0, 0, 440, 22, style(13, false, TextStyle::Align::Left, InkText)),
           LabelX, keysY + 12);
    placed(c,
           textField("keysText2", "F11 or Alt+Enter  fullscreen   F1 or ?  keys   1 2 3  speed", 0,
                     0, 440, 22, style(13, false, TextStyle::Align::Left, InkText)),
           LabelX, keysY + 34);

    button(c, "closeBtn", "button_settings_done", 400, 492, 180, 46, "Done", 18);
    c.visible = false;
}

// --- the shortcuts window -------------------------------------------------------------------

// Each key and what it does, one line each.
constexpr std::pair<std::string_view, std::string_view> Keys[] = {
    {"Esc or P", "pause and go on"},         {"M", "sound off and on"},
    {"R", "restart the level (asks first)"}, {"F11 or Alt+Enter", "fullscreen and window"},
    {"F1 or ?", "show these keys"},          {"1, 2 or 3", "game speed x1, x2 or x4"},
};

void buildKeysWindow(Clip& c) {
    c.art.clear();
    shade(c, 0.55);
    auto panel = part(c, "panel", "keys_panel", 400, 300);
    panel->hitArea = HitShape::rect(-220, -170, 440, 340);
    setBounds(*panel, -220, -170, 440, 340);
    double y = 212;
    for (const auto& [key, what] : Keys) {
        placed(c,
               textField("key", std::string(key), 0, 0, 160, 26,
                         style(16, true, TextStyle::Align::Right, 0x9A2A16)),
               200, y - 13);
        placed(c,
               textField("does", std::string(what), 0, 0, 240, 26,
                         style(16, false, TextStyle::Align::Left, InkText)),
               376, y - 13);
        y += 32;
    }
    button(c, "closeBtn", "button_settings_done", 400, 430, 160, 44, "OK", 18);
}

// --- the restart question -------------------------------------------------------------------

void buildRestartQuestion(Clip& c) {
    c.art.clear();
    // Not named "curtain": a click on the pause window's own curtain resumes the level.
    auto s = part(c, "shade", "curtain", -W / 2, -H / 2);
    s->hitArea = HitShape::rect(0, 0, W, H);
    setBounds(*s, 0, 0, W, H);
    s->alpha = 0.35;
    auto panel = part(c, "panel", "restart_panel", 0, 0);
    panel->hitArea = HitShape::rect(-190, -95, 380, 190);
    setBounds(*panel, -190, -95, 380, 190);
    button(c, "yesBtn", "button_restart_yes", -92, 48, 172, 46, "Restart", 17);
    button(c, "noBtn", "button_restart_no", 92, 48, 172, 46, "Keep playing", 15);
    c.visible = false;
}

}  // namespace

void registerSettingsClips() {
    registerClip("button_settings", buildSettingsButton);
    registerClip("settings_toggle", buildToggle);
    registerClip("settings_volume_bar", buildVolumeBar);
    registerClip("window_settings", buildSettingsWindow);
    registerClip("window_keys", buildKeysWindow);
    registerClip("restart_question", buildRestartQuestion);
}

}  // namespace kelvorn::art

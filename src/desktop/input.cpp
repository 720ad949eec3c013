/*
 * Translates SDL key symbols into the game's key codes, and window events into pointer and key
 * calls on the stage. Mouse positions pass through as they come, while finger positions are first
 * converted to stage coordinates. Between events it remembers the acting finger and the last key
 * pressed, which later touch and text events are checked against.
 */
#include "desktop/input.h"

#include <string_view>

namespace kelvorn {

int gameKeyCode(SDL_Keycode key) {
    // SDL's letter symbols are the lower-case ASCII codes, so the C key gives 65 + 2 = 67.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
    // SDL puts keypad 0 after keypad 9, outside this run, so it has its own entry in the table.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);
    struct Entry {
        SDL_Keycode key;
        int code;
    };
    static constexpr Entry Table[] = {
        {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},     {SDLK_RETURN, 13},  {SDLK_KP_ENTER, 13},
        {SDLK_LSHIFT, 16},   {SDLK_RSHIFT, 16}, {SDLK_LCTRL, 17},   {SDLK_RCTRL, 17},
        {SDLK_LALT, 18},     {SDLK_RALT, 18},   {SDLK_PAUSE, 19},   {SDLK_CAPSLOCK, 20},
        {SDLK_ESCAPE, 27},   {SDLK_SPACE, 32},  {SDLK_PAGEUP, 33},  {SDLK_PAGEDOWN, 34},
        {SDLK_END, 35},      {SDLK_HOME, 36},   {SDLK_LEFT, 37},    {SDLK_UP, 38},
        {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},   {SDLK_INSERT, 45},  {SDLK_DELETE, 46},
        {SDLK_KP_0, 96},     {SDLK_MINUS, 189}, {SDLK_EQUALS, 187}, {SDLK_COMMA, 188},
        {SDLK_PERIOD, 190},  {SDLK_SLASH, 191},
    };
    for (const Entry& e : Table) {
        if (e.key == key) return e.code;
    }
    return 0;
}

SDL_FPoint PointerInput::fingerToStage(float nx, float ny) const {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    int w = static_cast<int>(Stage::Width), h = static_cast<int>(Stage::Height);
    if (window != nullptr) SDL_GetWindowSize(window, &w, &h);
    SDL_FPoint out{0, 0};
    // The fraction times the window's size gives window coordinates, cut to whole units: 0.25 of a
    // window 800 wide is 200. SDL then maps them to the renderer's logical ones.
    SDL_RenderWindowToLogical(renderer_, static_cast<int>(nx * static_cast<float>(w)),
                              static_cast<int>(ny * static_cast<float>(h)), &out.x, &out.y);
    return out;
}

bool PointerInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            stage_.pointerMove(event.motion.x, event.motion.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            if (event.button.button != SDL_BUTTON_LEFT) return true;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                stage_.pointerDown(event.button.x, event.button.y);
            } else {
                stage_.pointerUp(event.button.x, event.button.y);
            }
            return true;
        case SDL_FINGERDOWN: {
            if (fingerDown_) return true;  // a second finger is not a second pointer
            fingerDown_ = true;
            finger_ = event.tfinger.fingerId;
            const SDL_FPoint p = fingerToStage(event.tfinger.x, event.tfinger.y);
            stage_.pointerDown(p.x, p.y);
            return true;
        }
        case SDL_FINGERMOTION: {
            // A second finger still down when the first lifts stays ignored until it is lifted and
            // put down again.
            if (!fingerDown_ || event.tfinger.fingerId != finger_) return true;
            const SDL_FPoint p = fingerToStage(event.tfinger.x, event.tfinger.y);
            stage_.pointerMove(p.x, p.y);
            return true;
        }
        case SDL_FINGERUP: {
            if (!fingerDown_ || event.tfinger.fingerId != finger_) return true;
            fingerDown_ = false;
            const SDL_FPoint p = fingerToStage(event.tfinger.x, event.tfinger.y);
            stage_.pointerUp(p.x, p.y);
            return true;
        }
        case SDL_KEYDOWN: {
            // A held key repeats; the game's keys are toggles and take one press at a time.
            if (event.key.repeat != 0) return true;
            const int code = gameKeyCode(event.key.keysym.sym);
            // Kept even when it is 0, so that a '?' typed on a key without a code is not mistaken
            // for one from an earlier '/' press.
            lastKeyCode_ = code;
            if (code != 0) stage_.keyDown(code);
            return true;
        }
        case SDL_TEXTINPUT:
            // '?' lies on the '/' key only on some keyboards; wherever it is, typing it asks for
            // the shortcuts as that key does.
            if (std::string_view(event.text.text) == "?" && lastKeyCode_ != QuestionKeyCode) {
                stage_.keyDown(QuestionKeyCode);
            }
            return true;
        // Releases are taken but not passed on: the stage hears of key presses only.
        case SDL_KEYUP:
            return true;
        default:
            return false;
    }
}

}  // namespace kelvorn

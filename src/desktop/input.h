// Mouse, touch and keys of the window, turned into the stage's pointer and key input.
#pragma once

#include <SDL.h>

#include "platform/display.h"

namespace kelvorn {

// The game's code for a key: letters as their upper-case ASCII code, digits as ASCII, Escape 27,
// Enter 13, Space 32, arrows 37 to 40 and so on; 0 for a key the game has no code for.
int gameKeyCode(SDL_Keycode key);

// Feeds the stage from window events. The mouse acts as the pointer, and so does one finger at a
// time (the mouse events SDL makes up from touches are dropped, so a tap counts once).
class PointerInput {
public:
    PointerInput(Stage& stage, SDL_Renderer* renderer) : stage_(stage), renderer_(renderer) {}

    // True when the event was pointer or key input (whether or not the game used it).
    bool handle(const SDL_Event& event);

private:
    // A finger's normalised window position in stage coordinates.
    SDL_FPoint fingerToStage(float nx, float ny) const;

    // The code of the '/' and '?' key.
    static constexpr int QuestionKeyCode = 191;

    Stage& stage_;
    SDL_Renderer* renderer_;
    int lastKeyCode_ = 0;  // of the last key pressed
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace kelvorn

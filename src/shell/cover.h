// The cover menu ("cover_mc"): play, credits, more games and the publisher's logo; the credits
// panel `cred` that drops in and closes on a click anywhere but the developer's logo; the mute
// button; and two controls of the game's own: `openLevelsBtn` opens every level, and `deleteBtn`
// erases the progress after the player confirms it on the panel `confirm` (`yesBtn`, `noBtn`);
// `settingsBtn` opens the settings window `settingsWnd`, and in the desktop game `quitBtn` ends
// the game.
#pragma once

#include "platform/display.h"

namespace kelvorn {

class MainClass;

class Cover final : public Clip {
public:
    using Clip::Clip;

    // The set-up of each entry; the credits panel and the question start hidden.
    void setUp(MainClass& shell);

    void showCredits();
    void hideCredits();
    // The erase control: the question comes up first.
    void askDelete();
    void closeQuestion();
    // The answer "erase": the click cue, then the shell erases the save.
    void onClickdeleteSO();
    void onClickopenLevels();

private:
    // A short line over the menu that fades after a moment.
    void notify(const std::string& message);

    MainClass* shell_ = nullptr;
};

}  // namespace kelvorn

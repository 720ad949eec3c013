/*
 * Connects the cover screen's buttons to the shell and runs its credits panel, its question before
 * erasing progress and its fading notice. setUp must come first: it stores the shell pointer that
 * the click handlers and the animations use. The panel, the question and the notice are looked up
 * by name at each use, and a missing one is skipped.
 */
#include "shell/cover.h"

#include <memory>
#include <string>

#include "shell/main_class.h"
#include "widgets/link_buttons.h"
#include "widgets/mute_button.h"
#include "widgets/screen_controls.h"
#include "widgets/settings_window.h"

namespace kelvorn {

namespace {

constexpr double CreditsTime = 0.5;
constexpr double WindShownY = 300;
constexpr double WindHiddenY = -300;
constexpr double CurtainShownAlpha = 0.5;
constexpr double NoticeHold = 1.6;
constexpr double NoticeFade = 0.6;

// A clip counts as within itself, and a null on either side gives false. The walk up the parents
// is needed because a click's target can be a clip nested inside the logo.
bool within(const Clip* clip, const Clip* ancestor) {
    for (const Clip* c = clip; c != nullptr; c = c->parent()) {
        if (c == ancestor) return true;
    }
    return false;
}

}  // namespace

void Cover::setUp(MainClass& shell) {
    shell_ = &shell;
    controls::navigate(shell, getChildByName("playBtn"), "sl");

    Clip* credBtn = getChildByName("cred_btn");
    controls::hover(shell, credBtn);
    controls::click(credBtn, [this] {
        shell_->playSnd("clickSnd");
        showCredits();
    });

    Clip* cred = getChildByName("cred");
    if (cred != nullptr) {
        cred->visible = false;
        Clip* logo = cred->find("wind.actLogo");
        if (logo != nullptr) makeLinkButton(*logo, LinkPage::DeveloperHome, "_blank", false);
        // A click anywhere on the open panel closes it, except on the developer's logo.
        cred->on(ev::Click, [this, logo](Event& e) {
            if (logo != nullptr && within(e.target.get(), logo)) return;
            hideCredits();
        });
    }

    Clip* open = getChildByName("openLevelsBtn");
    controls::hover(shell, open);
    controls::click(open, [this] { onClickopenLevels(); });

    Clip* del = getChildByName("deleteBtn");
    controls::hover(shell, del);
    controls::click(del, [this] { askDelete(); });
    if (Clip* confirm = getChildByName("confirm")) {
        confirm->visible = false;
        Clip* yes = confirm->getChildByName("yesBtn");
        Clip* no = confirm->getChildByName("noBtn");
        controls::hover(shell, yes);
        controls::hover(shell, no);
        // No click sound here, unlike the no button: onClickdeleteSO plays it.
        controls::click(yes, [this] {
            closeQuestion();
            onClickdeleteSO();
        });
        controls::click(no, [this] {
            shell_->playSnd("clickSnd");
            closeQuestion();
        });
    }

    wireMuteButton(shell, getChildByName("muteBtn"));

    Clip* settings = getChildByName("settingsWnd");
    wireSettingsWindow(shell, settings);
    wireSettingsButton(shell, getChildByName("settingsBtn"), settings);

    // Leaving the game: offered by the desktop game only.
    if (Clip* quit = getChildByName("quitBtn")) {
        quit->visible = shell.quitOffered();
        controls::hover(shell, quit);
        controls::click(quit, [this] {
            shell_->playSnd("clickSnd");
            shell_->quit();
        });
    }
}

// The panel is made visible before the tweens start, and `wind` slides from wherever it stands:
// after a finished hideCredits that is -300, so it travels to 300. The curtain is set to 0 first,
// so each opening fades it from clear to 0.5.
void Cover::showCredits() {
    ClipPtr cred = childPtr("cred");
    if (!cred) return;
    ClipPtr curtain = cred->childPtr("curtain");
    ClipPtr wind = cred->childPtr("wind");
    if (curtain) curtain->alpha = 0;
    cred->visible = true;
    Tweener& tweens = shell_->services().runtime.tweens;
    if (wind) tweens.to(wind, CreditsTime, {{Prop::Y, WindShownY}}, {Ease::BackOut, 0, {}});
    if (curtain) tweens.to(curtain, CreditsTime, {{Prop::Alpha, CurtainShownAlpha}});
}

void Cover::hideCredits() {
    ClipPtr cred = childPtr("cred");
    if (!cred) return;
    ClipPtr curtain = cred->childPtr("curtain");
    ClipPtr wind = cred->childPtr("wind");
    Tweener& tweens = shell_->services().runtime.tweens;
    // The slide's callback holds the panel weakly, so it neither keeps the panel alive nor touches
    // it once it is gone.
    std::weak_ptr<Clip> panel = cred;
    if (wind) {
        tweens.to(wind, CreditsTime, {{Prop::Y, WindHiddenY}}, {Ease::QuadOut, 0, [panel] {
                                                                    if (auto p = panel.lock())
                                                                        p->visible = false;
                                                                }});
    } else {
        // With no `wind` there is no slide whose end could hide the panel, so it is hidden at
        // once.
        cred->visible = false;
    }
    if (curtain) tweens.to(curtain, CreditsTime, {{Prop::Alpha, 0}});
}

void Cover::askDelete() {
    shell_->playSnd("clickSnd");
    if (Clip* confirm = getChildByName("confirm")) confirm->visible = true;
}

void Cover::closeQuestion() {
    if (Clip* confirm = getChildByName("confirm")) confirm->visible = false;
}

// Erases at once, without asking: the question belongs to askDelete and the yes button.
void Cover::onClickdeleteSO() {
    shell_->playSnd("clickSnd");
    shell_->clearSo();
    notify("Progress erased: a new game begins.");
}

void Cover::onClickopenLevels() {
    shell_->playSnd("clickSnd");
    shell_->openLevels();
    notify("Every level is open.");
}

void Cover::notify(const std::string& message) {
    ClipPtr note = childPtr("notice");
    if (!note) return;
    Tweener& tweens = shell_->services().runtime.tweens;
    // A fade still running from an earlier message would go on lowering the alpha and dim the new
    // one.
    tweens.killTweensOf(note.get());
    note->text = message;
    note->alpha = 1;
    // The message stays at full alpha for 1.6, then fades over 0.6, 2.2 in all.
    tweens.to(note, NoticeFade, {{Prop::Alpha, 0}}, {Ease::QuadIn, NoticeHold, {}});
}

}  // namespace kelvorn

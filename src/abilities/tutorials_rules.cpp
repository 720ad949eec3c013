// What the tutorials allow and what moves them on: the arrows that switch on a press, the one
// release that each step carries out and what follows it (the waits between the steps of
// tutorials 3 and 8), and the steps run by the abilities' tutorial hooks when the ability is
// armed, cancelled or applied.
//
// Level 0 always ends: after the last send of tutorial 8 base input stays off while that attack
// is on its way, so the player watches it. If it does not win the level (the air attack on
// "base3" falls short, or the opponent's nest "base5" was not taken in the first step), base
// input comes back on once the attack has landed, so the player can finish the level by hand.
#include <functional>
#include <memory>
#include <string_view>

#include "art/tutorial_clips.h"
#include "battlefield/episode.h"

namespace kelvorn {

namespace {

constexpr double SubStepWait3 = 3;    // tutorial 3: between its sends
constexpr double SubStepWait8 = 2;    // tutorial 8: between its sends
constexpr double LandingCheck = 0.5;  // how often level 0 looks whether the last attack landed
constexpr double CatapultTutorialTime = 450;  // times the cooldown factor
constexpr double BoomTutorialTime = 10;
constexpr double BomberTutorialTime = 1;
constexpr double ReinforcementsTutorialTime = 10;

void setShown(const ClipPtr& tut, std::string_view part, bool shown) {
    if (!tut) return;
    if (Clip* c = tut->getChildByName(part)) c->visible = shown;
}

// Hides one part and shows another: an arrow moving on to where the drag should end.
void swapParts(const ClipPtr& tut, std::string_view hide, std::string_view show) {
    setShown(tut, hide, false);
    setShown(tut, show, true);
}

// Runs `step` after `seconds` unless the episode is gone; the level's stop cancels it.
void later(Episode& ep, double seconds, std::function<void(Episode&)> step) {
    std::weak_ptr<Clip> self = ep.weak_from_this();
    ep.tweens().delayedCall(seconds, [self, step = std::move(step)] {
        ClipPtr alive = self.lock();
        if (alive) step(static_cast<Episode&>(*alive));
    });
}

// The next step of tutorial 3 or 8 opens after the wait: base input on, its layer and arrow shown.
void openSubStep(Episode& ep, double wait, std::string_view layer, std::string_view arrow) {
    later(ep, wait, [layer, arrow](Episode& e) {
        e.mouseAviable = true;
        setShown(e.tut, layer, true);
        setShown(e.tut, arrow, true);
    });
}

}  // namespace

void Episode::installTutorialHooks() {
    tutorialPressHook = [this](const BasePtr& pressed) { switchTutorialArrows(pressed); };
    tutorialReleaseRule = [this](const BasePtr& source, const BasePtr& target) {
        return tutorialReleaseMatches(source, target);
    };
    tutorialAfterSend = [this](const BasePtr& source, const BasePtr& target) {
        tutorialAfterRelease(source, target);
    };
    onAbilityArmedForTutorial = [this](int tutorial) { tutorialAbilityArmed(tutorial); };
    onAbilityCancelledForTutorial = [this](int tutorial) { tutorialAbilityCancelled(tutorial); };
    onAbilityAppliedForTutorial = [this](int tutorial) { tutorialAbilityApplied(tutorial); };
}

// --- arrows on a press ---------------------------------------------------------------------------

void Episode::switchTutorialArrows(const BasePtr& pressed) {
    if (!isTut || !tut || !pressed) return;
    const std::string_view base = pressed->_name;
    const int step = static_cast<int>(tutStep);
    const unsigned sub = secondaryTutStep;
    if (pressed->type == basetype::ground) {
        if (step == 1) {
            swapParts(tut, "arr1", "arr2");
        } else if (step == 2 && base == "base2") {
            swapParts(tut, "arr1", "arr2");
        } else if (step == 3) {
            if (sub == 1 && base == "base1") swapParts(tut, "arr1_1", "arr1_2");
            if (sub == 2 && base == "base6") swapParts(tut, "arr2_1", "arr1_2");
            if (sub == 3 && base == "base2") swapParts(tut, "arr1", "arr2");
        } else if (step == 8) {
            if (sub == 1 && base == "base4") swapParts(tut, "arr1", "arr2");
            if (sub == 2 && base == "base2") swapParts(tut, "arr1_1", "arr1_2");
            if (sub == 3 && base == "base4") swapParts(tut, "arr1", "arr2_2");
        }
        return;
    }
    // Air bases, in whichever tutorial: the flights of tutorial 8.
    if (sub == 1 && base == "base4") swapParts(tut, "arr1", "arr2");
    if (sub == 2 && base == "base2") swapParts(tut, "arr1_1", "arr1_2");
    if (sub == 3 && base == "base4") swapParts(tut, "arr1", "arr2_2");
}

// --- the one release of each step ----------------------------------------------------------------

bool Episode::tutorialReleaseMatches(const BasePtr& source, const BasePtr& target) const {
    if (!isTut) return true;
    if (!source || !target) return false;
    const std::string_view from = source->_name;
    const std::string_view to = target->_name;
    // An armed catapult turns a release into a throw: only tutorial 5 asks for one.
    const bool throwing = readyForLaunch && source->type == basetype::ground;
    const bool sending = !throwing;
    switch (static_cast<int>(tutStep)) {
        case 1:
            return sending && to == "base2";
        case 2:
            return sending && to == "base6";
        case 3:
            if (secondaryTutStep == 1 || secondaryTutStep == 2) return sending && to == "base2";
            if (secondaryTutStep == 3) return sending && to == "base4";
            return false;
        case 8:
            if (secondaryTutStep == 1) return sending && from == "base4" && to == "base5";
            if (secondaryTutStep == 2) return sending && from == "base2" && to == "base4";
            if (secondaryTutStep == 3) return sending && from == "base4" && to == "base3";
            return false;
        case 4:
            return sending && to == "base5";
        case 5:
            return throwing && from == "base1" && to == "base6";
        default:
            // Tutorials 6, 7 and 9 teach an ability on a base: no drag sends anything.
            return false;
    }
}

void Episode::tutorialAfterRelease(const BasePtr&, const BasePtr&) {
    if (!isTut) return;
    switch (static_cast<int>(tutStep)) {
        case 1:
            removeTut();
            showTutorial2();
            mouseAviable = false;
            break;
        case 2:
            removeTut();
            showTutorial3();
            mouseAviable = false;
            break;
        case 3:
            mouseAviable = false;
            if (secondaryTutStep == 1) {
                setShown(tut, "bg1", false);
                setShown(tut, "arr1_1", false);
                setShown(tut, "arr1_2", false);
                secondaryTutStep = 2;
                openSubStep(*this, SubStepWait3, "bg2", "arr2_1");
            } else if (secondaryTutStep == 2) {
                setShown(tut, "bg2", false);
                setShown(tut, "arr1_2", false);
                // The send may have come from another base than the arrow's: no arrow stays.
                setShown(tut, "arr2_1", false);
                secondaryTutStep = 3;
                openSubStep(*this, SubStepWait3, "bg", "arr1");
            } else {
                removeTut();
                showTutorial8();
            }
            break;
        case 8:
            mouseAviable = false;
            if (secondaryTutStep == 1) {
                setShown(tut, "bg", false);
                setShown(tut, "arr2", false);
                setShown(tut, "arr1", false);
                secondaryTutStep = 2;
                openSubStep(*this, SubStepWait8, "bg1", "arr1_1");
            } else if (secondaryTutStep == 2) {
                setShown(tut, "bg1", false);
                setShown(tut, "arr1_2", false);
                setShown(tut, "arr1_1", false);
                secondaryTutStep = 3;
                openSubStep(*this, SubStepWait8, "bg2", "arr1");
            } else {
                removeTut();
                watchLastAttackOfTutorial8();
            }
            break;
        case 4:
            removeTut();
            showTutorial5();
            mouseAviable = false;
            break;
        case 5:
            // The throw is made; base input stays on and the catapult costs and charges as on
            // every later level.
            removeTut();
            setNormalValues({AbilityKind::Catapult});
            break;
        default:
            break;
    }
}

void Episode::watchLastAttackOfTutorial8() {
    later(*this, LandingCheck, [](Episode& ep) {
        // A win stops the level and with it this check; so a check that finds every unit
        // landed finds a level that goes on.
        if (ep.arrayUnits.empty()) {
            ep.mouseAviable = true;
        } else {
            ep.watchLastAttackOfTutorial8();
        }
    });
}

// --- the abilities' steps ------------------------------------------------------------------------

void Episode::tutorialAbilityArmed(int tutorial) {
    switch (tutorial) {
        case 5:
            setShown(tut, "bg1", false);
            setShown(tut, "bg2", true);
            catapMaxTime = LockedMaxTime;
            break;
        case 7:
            demogMaxTime = LockedMaxTime;
            setShown(tut, "bg1", false);
            setShown(tut, "bg2", true);
            if (tut) {
                if (auto* layer = dynamic_cast<TutorialShade*>(tut->getChildByName("bg2"))) {
                    layer->init();
                }
            }
            break;
        case 9:
            setShown(tut, "bg1", false);
            setShown(tut, "bg2", true);
            bomberMaxTime = LockedMaxTime;
            break;
        case 6:
            reinfMaxTime = LockedMaxTime;
            setShown(tut, "bg1", false);
            setShown(tut, "bg2", true);
            break;
        default:
            return;
    }
    // A frozen level does not redraw its counter: show what the purchase left.
    updateMoney();
}

// A cancelled arming (a second click on the button, or a press on a base that the ability does
// not take) puts the tutorial back to its button step: the short cooldown of its window is in
// force again, so the button stays charged and can be pressed again, and the shade goes back to
// the button.
void Episode::tutorialAbilityCancelled(int tutorial) {
    switch (tutorial) {
        case 5:
            catapMaxTime = CatapultTutorialTime * getBonusTimeKoef();
            break;
        case 7:
            demogMaxTime = BoomTutorialTime;
            break;
        case 9:
            bomberMaxTime = BomberTutorialTime;
            break;
        case 6:
            reinfMaxTime = ReinforcementsTutorialTime;
            break;
        default:
            return;
    }
    setShown(tut, "bg2", false);
    setShown(tut, "bg1", true);
    updateMoney();
}

void Episode::tutorialAbilityApplied(int tutorial) {
    switch (tutorial) {
        case 7:
            continueAfter7Tutorial();
            break;
        case 9:
            continueAfter9Tutorial();
            break;
        case 6:
            continueAfter6Tutorial();
            break;
        default:
            break;
    }
}

}  // namespace kelvorn

#include "shell/level_select.h"

#include <string>

#include "rules/upgrade_tables.h"
#include "shell/main_class.h"
#include "widgets/mute_button.h"
#include "widgets/screen_controls.h"

namespace kelvorn {

namespace {

// The number on a locked button is drawn dim.
constexpr std::uint32_t LockedNumberColor = 0xB8B0A4;
// The fastest win's control, on the top-left corner of a won level's button (the ant has the
// top-right one, the best time the bottom).
constexpr double ReplayControlW = 30;
constexpr double ReplayControlH = 32;
constexpr double ReplayControlX = -32;
constexpr double ReplayControlY = -20;

}  // namespace

int LevelSelect::lookOf(unsigned index, unsigned maxLevel) {
    if (index < maxLevel) return Won;
    if (index == maxLevel) return Open;
    return Locked;
}

void LevelSelect::setUp(MainClass& shell) {
    shell_ = &shell;
    maxLevel = shell.maxLevel;
    arrayBtns.clear();
    for (int i = 1; i <= LevelCount; ++i)
        arrayBtns.push_back(getChildByName("lvl" + std::to_string(i)));

    for (std::size_t i = 0; i < arrayBtns.size(); ++i) {
        Clip* button = arrayBtns[i];
        if (button == nullptr) continue;
        button->gotoAndStop(1);
        Clip* anim = button->getChildByName("anim");
        if (anim != nullptr) anim->gotoAndStop(1);
        const int look = lookOf(static_cast<unsigned>(i), maxLevel);
        if (look == Locked) {
            // Nothing attached: a click does nothing, and the ant stays away.
            button->buttonMode = false;
            if (anim != nullptr) anim->visible = false;
            if (Clip* label = button->getChildByName("label")) {
                label->textStyle.color = LockedNumberColor;
            }
            continue;
        }
        button->gotoAndStop(look);
        // A won level shows its best time (none from before the records were kept).
        if (Clip* best = button->getChildByName("bestTime")) {
            const auto frames = look == Won ? shell.records().bestFrames(i) : std::nullopt;
            best->visible = frames.has_value();
            best->text = frames ? clockText(*frames) : std::string();
        }
        button->on(ev::Click, [this, button](Event&) { selectLevAndStart(button); });
        if (anim != nullptr) {
            button->on(ev::MouseOver, [anim](Event&) { anim->play(); });
            button->on(ev::MouseOut, [anim](Event&) { anim->stop(); });
        }
        if (look == Won) offerFastestWin(static_cast<unsigned>(i), *button);
    }

    controls::navigate(shell, getChildByName("mmBtn"), "cover");
    controls::navigate(shell, getChildByName("shopBtn"), "shop");
    Clip* next = getChildByName("nlBtn");
    controls::hover(shell, next);
    controls::click(next, [this] { nextLevel(); });
    if (next != nullptr && maxLevel >= static_cast<unsigned>(LevelCount)) {
        if (Clip* label = next->getChildByName("label")) label->text = "Finale";
    }

    if (Clip* exp = getChildByName("expText")) {
        exp->text = std::to_string(static_cast<long long>(shell.currentExp));
    }
    wireMuteButton(shell, getChildByName("muteBtn"));
}

void LevelSelect::offerFastestWin(unsigned index, Clip& button) {
    if (!shell_->replays().fastestWin(index)) return;
    // The button's own parts give way to the control on it; the rest of it still starts the level.
    button.mouseChildren = true;
    for (const ClipPtr& part : button.children()) {
        part->mouseEnabled = false;
        part->mouseChildren = false;
    }
    ClipPtr control = Clip::make("replayBtn", "badge_replay");
    control->buttonMode = true;
    control->mouseChildren = false;
    control->hitArea =
        HitShape::rect(-ReplayControlW / 2, -ReplayControlH / 2, ReplayControlW, ReplayControlH);
    control->boundsX = -ReplayControlW / 2;
    control->boundsY = -ReplayControlH / 2;
    control->boundsW = ReplayControlW;
    control->boundsH = ReplayControlH;
    control->x = control->prevX = ReplayControlX;
    control->y = control->prevY = ReplayControlY;
    control->on(ev::Click, [this, index](Event& e) {
        // Its own click: the level button under it does not start a play.
        e.stopPropagation();
        playFastestWin(index);
    });
    controls::hover(*shell_, control.get());
    button.addChild(std::move(control));
}

void LevelSelect::playFastestWin(unsigned index) {
    shell_->playSnd("clickSnd");
    std::optional<Replay> replay = shell_->replays().readFastestWin(index, shell_->services().log);
    if (!replay) {
        shell_->playSnd("errorSnd");
        return;
    }
    shell_->playReplay(std::move(*replay));
}

void LevelSelect::selectLevAndStart(const Clip* button) {
    shell_->playSnd("clickSnd");
    for (std::size_t i = 0; i < arrayBtns.size(); ++i) {
        if (arrayBtns[i] != button) continue;
        shell_->selectedLevel = static_cast<unsigned>(i);
        shell_->gotoScreen("game");
        return;
    }
}

void LevelSelect::nextLevel() {
    shell_->playSnd("clickSnd");
    if (maxLevel >= static_cast<unsigned>(LevelCount)) {
        shell_->gotoScreen("final");
        return;
    }
    shell_->selectedLevel = maxLevel;
    shell_->gotoScreen("game");
}

}  // namespace kelvorn

#include "shell/level_select.h"

#include <string>

#include "shell/main_class.h"
#include "shell/mute_button.h"
#include "shell/screen_controls.h"
#include "shell/upgrade_tables.h"

namespace kelvorn {

namespace {

// The number on a locked button is drawn dim.
constexpr std::uint32_t LockedNumberColor = 0xB8B0A4;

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

/*
 * Shows the start-up work as a bar and a figure walking along a trail, then offers the play
 * button. The frame scripts drive it: begin() subscribes to the progress reports and the ticker,
 * onProgress() moves the bar and check() moves the playhead. Only when `finished` is set and the
 * playhead has reached LastLoadingFrame does check() go on to PlayFrame. Both subscriptions hold a
 * weak pointer, so they do not keep the screen alive.
 */
#include "shell/preloader.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "shell/main_class.h"
#include "widgets/link_buttons.h"

namespace kelvorn {

namespace {

// The trail of the ant across the picture, in stage coordinates.
constexpr double TrailStartX = 120;
constexpr double TrailEndX = 668;

}  // namespace

void Preloader::setUp(MainClass& shell) {
    shell_ = &shell;
    setFrameScript(1, [](Clip& c) { static_cast<Preloader&>(c).begin(); });
    setFrameScript(LastLoadingFrame, [](Clip& c) { c.stop(); });
    setFrameScript(PlayFrame, [](Clip& c) { static_cast<Preloader&>(c).showPlay(); });
    placeWalker();
}

void Preloader::begin() {
    stop();
    if (Clip* link = getChildByName("unvisiblelink_button")) {
        makeLinkButton(*link, LinkPage::PublisherHome, "_blank", false);
    }
    finished = false;
    std::weak_ptr<Clip> weak = weak_from_this();
    // Listening to the work: each report moves the bar; the last one ends the loading.
    progress_ = shell_->on(MainClass::LoadProgressEvent, [weak](Event&) {
        if (auto me = weak.lock()) static_cast<Preloader&>(*me).onProgress();
    });
    ticker_ = &shell_->services().runtime.ticker;
    // subscribe() returns the id only after the callback has been built, so the callback shares
    // this slot and can read the id later, when it has to unsubscribe itself.
    auto id = std::make_shared<TickId>(0);
    *id = ticker_->subscribe([weak, id, t = ticker_] {
        if (auto me = weak.lock()) {
            static_cast<Preloader&>(*me).check();
        } else {
            t->unsubscribe(*id);
        }
    });
    check_ = *id;
    // Work already over (or none to do) counts at once.
    onProgress();
}

void Preloader::onProgress() {
    if (Clip* bar = getChildByName("loading")) {
        const int percent = static_cast<int>(std::lround(100 * shell_->loadFraction()));
        // The bar's frames start at 1, so 0 percent also shows frame 1.
        bar->gotoAndStop(std::max(1, percent));
    }
    if (shell_->loadFinished()) onComplete();
}

void Preloader::onComplete() {
    if (progress_ != 0) shell_->off(progress_);
    progress_ = 0;
    finished = true;
}

void Preloader::check() {
    if (finished && currentFrame() == LastLoadingFrame) {
        ticker_->unsubscribe(check_);
        check_ = 0;
        gotoAndStop(PlayFrame);
        return;
    }
    // The playhead follows the work, a few frames a tick.
    const int due =
        1 + static_cast<int>(std::lround((LastLoadingFrame - 1) * shell_->loadFraction()));
    const int frame = currentFrame();
    if (frame < due) {
        gotoAndStop(std::min({frame + ChaseStep, due, LastLoadingFrame}));
        placeWalker();
    }
}

void Preloader::placeWalker() {
    Clip* walker = getChildByName("walker");
    if (walker == nullptr) return;
    // Frame 97 gives t = 96 / 192 = 0.5 and x = 394. The clamp keeps the walker at the trail's end
    // on PlayFrame, where t would pass 1.
    const double t = std::clamp((currentFrame() - 1.0) / (LastLoadingFrame - 1), 0.0, 1.0);
    walker->x = TrailStartX + (TrailEndX - TrailStartX) * t;
}

void Preloader::showPlay() {
    stop();
    placeWalker();
    if (Clip* walker = getChildByName("walker")) walker->gotoAndStop(1);
    if (Clip* bar = getChildByName("loading")) bar->visible = false;
    Clip* play = getChildByName("playButton");
    if (play == nullptr) return;
    play->visible = true;
    MainClass* shell = shell_;
    play->buttonMode = true;
    play->on(ev::MouseOver, [shell, play](Event&) { shell->onOverEffect(play); });
    play->on(ev::Click, [shell](Event&) { shell->playOn(); });
}

}  // namespace kelvorn

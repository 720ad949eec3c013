// A clip's timeline: frames and labels, frame scripts, playing and stopping, and the step of one
// tick.
#include "platform/display.h"

#include <algorithm>

namespace kelvorn {

namespace {

// Keeps a clip's frame position and play state, and runs a frame's script when the clip arrives
// there. Changes to that state follow a fixed order: guardTimeline receives the values about to
// hold, needsVisit is read while the old ones still stand, and settleTimeline gets that earlier
// answer once the fields are set. Jumps, single steps and ticks all reach their scripts through
// runFrameScript, and constructed_ tells a first arrival from standing still.
void setPlayingBelow(Clip& c, bool playing) {
    for (const auto& child : c.children()) {
        if (playing) {
            child->play();
        } else {
            child->stop();
        }
        setPlayingBelow(*child, playing);
    }
}

}  // namespace

void Clip::setTotalFrames(int n) {
    // A count below 1 becomes 1. Shrinking from 10 frames to 4 while on frame 7 moves the clip to
    // frame 4 without running that frame's script.
    const int total = std::max(1, n);
    guardTimeline(playing_, total, !scripts_.empty(), constructed_);
    const bool neededVisit = needsVisit();
    totalFrames_ = total;
    currentFrame_ = std::min(currentFrame_, totalFrames_);
    settleTimeline(neededVisit);
}

std::optional<std::string> Clip::currentLabel() const {
    if (labels_.empty()) return std::nullopt;
    const int current = currentFrame();
    for (const auto& [frame, label] : labels_) {
        if (frame == current) return label;
    }
    return std::nullopt;
}

// A frame holds one label, so a second one replaces the first. Two frames may share a label;
// frameOfLabel then finds the one whose entry was added first.
void Clip::setLabel(int frame, std::string label) {
    for (auto& [f, l] : labels_) {
        if (f == frame) {
            l = std::move(label);
            return;
        }
    }
    labels_.emplace_back(frame, std::move(label));
}

int Clip::frameOfLabel(std::string_view label) const {
    for (const auto& [frame, l] : labels_) {
        if (l == label) return frame;
    }
    // Zero means no such label, and the goto overloads taking a label then leave the clip as it
    // is.
    return 0;
}

void Clip::setFrameScript(int frame, std::function<void(Clip&)> script) {
    auto it = std::find_if(scripts_.begin(), scripts_.end(),
                           [frame](const auto& s) { return s.first == frame; });
    // Works out whether scripts will remain before the list is touched. With a single script on
    // frame 3, clearing frame 3 gives 1 > 1, false; clearing frame 5 gives 1 > 0, true.
    const bool scriptedAfter = script ? true : scripts_.size() > (it != scripts_.end() ? 1u : 0u);
    guardTimeline(playing_, totalFrames_, scriptedAfter, constructed_);
    const bool neededVisit = needsVisit();
    if (!script) {
        if (it != scripts_.end()) scripts_.erase(it);
    } else if (it != scripts_.end()) {
        it->second = std::move(script);
    } else {
        scripts_.emplace_back(frame, std::move(script));
    }
    settleTimeline(neededVisit);
}

void Clip::runFrameScript() {
    for (const auto& [frame, script] : scripts_) {
        if (frame != currentFrame_) continue;
        // The script may replace itself or drop the last reference to this clip: run a copy
        // and keep the clip alive until it returns.
        ClipPtr keep = weak_from_this().lock();
        auto run = script;
        run(*this);
        // Leaves the loop at once, since the script may have changed scripts_ and made its
        // iterators invalid.
        return;
    }
}

void Clip::play() {
    if (playing_) return;
    guardTimeline(true, totalFrames_, !scripts_.empty(), constructed_);
    const bool neededVisit = needsVisit();
    playing_ = true;
    settleTimeline(neededVisit);
}
void Clip::stop() {
    if (!playing_) return;
    guardTimeline(false, totalFrames_, !scripts_.empty(), constructed_);
    const bool neededVisit = needsVisit();
    playing_ = false;
    settleTimeline(neededVisit);
}

namespace {
int clampFrame(int frame, int total) {
    return std::clamp(frame, 1, total);
}
}  // namespace

void Clip::gotoAndStop(int frame) {
    // Already standing there: nothing moves and no script runs.
    if (!playing_ && constructed_ && !lazy_ && clampFrame(frame, totalFrames_) == currentFrame_) {
        return;
    }
    guardTimeline(false, totalFrames_, !scripts_.empty(), true);
    const bool neededVisit = needsVisit();
    playing_ = false;
    const int target = clampFrame(frame, totalFrames_);
    // Must be worked out before the two fields below change. A constructed clip playing on frame 5
    // and sent to 5 only stops; one not yet constructed runs the script even if the frame number
    // stays the same.
    const bool arrives = target != currentFrame_ || !constructed_;
    currentFrame_ = target;
    constructed_ = true;
    settleTimeline(neededVisit);
    // Runs last, so a script that itself jumps or plays starts from settled state and its own
    // change is not overwritten.
    if (arrives) runFrameScript();
}

void Clip::gotoAndPlay(int frame) {
    guardTimeline(true, totalFrames_, !scripts_.empty(), true);
    const bool neededVisit = needsVisit();
    playing_ = true;
    const int target = clampFrame(frame, totalFrames_);
    const bool arrives = target != currentFrame_ || !constructed_;
    currentFrame_ = target;
    constructed_ = true;
    settleTimeline(neededVisit);
    if (arrives) runFrameScript();
}

void Clip::gotoAndStop(std::string_view label) {
    if (const int f = frameOfLabel(label); f > 0) gotoAndStop(f);
}

void Clip::gotoAndPlay(std::string_view label) {
    if (const int f = frameOfLabel(label); f > 0) gotoAndPlay(f);
}

void Clip::nextFrame() {
    // On the last frame the target stays put, yet a playing clip is still stopped.
    gotoAndStop(std::min(currentFrame() + 1, totalFrames_));
}
void Clip::prevFrame() {
    gotoAndStop(std::max(currentFrame() - 1, 1));
}

void Clip::advanceTimeline() {
    // The first tick does not advance: it marks the clip constructed and runs the script of the
    // frame it stands on, even when the clip is stopped.
    if (!constructed_) {
        guardTimeline(playing_, totalFrames_, !scripts_.empty(), true);
        const bool neededVisit = needsVisit();
        constructed_ = true;
        settleTimeline(neededVisit, false);
        runFrameScript();
        // needsVisit is read anew because the script may have played, stopped or changed the
        // clip's scripts.
        settleTimeline(needsVisit());  // may count walks from here (the script had its say)
        return;
    }
    // A playing clip with one frame never arrives anew, so its script does not repeat each tick.
    if (!playing_ || totalFrames_ <= 1) return;
    guardTimeline(playing_, totalFrames_, !scripts_.empty(), true);
    // Wraps past the end: with 3 frames the steps go 1, 2, 3, 1.
    currentFrame_ = currentFrame_ >= totalFrames_ ? 1 : currentFrame_ + 1;
    runFrameScript();
    settleTimeline(needsVisit());  // a clip stepped by hand may count walks again
}

// Reaches every descendant, but the clip itself keeps its own play state.
void Clip::stopAllChildren() {
    setPlayingBelow(*this, false);
}
void Clip::playAllChildren() {
    setPlayingBelow(*this, true);
}

}  // namespace kelvorn

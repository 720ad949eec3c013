// A clip's timeline: frames and labels, frame scripts, playing and stopping, and the step of one
// tick.
#include "platform/display.h"

#include <algorithm>

namespace kelvorn {

namespace {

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
    totalFrames_ = std::max(1, n);
    currentFrame_ = std::min(currentFrame_, totalFrames_);
}

std::optional<std::string> Clip::currentLabel() const {
    for (const auto& [frame, label] : labels_) {
        if (frame == currentFrame_) return label;
    }
    return std::nullopt;
}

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
    return 0;
}

void Clip::setFrameScript(int frame, std::function<void(Clip&)> script) {
    auto it = std::find_if(scripts_.begin(), scripts_.end(),
                           [frame](const auto& s) { return s.first == frame; });
    if (!script) {
        if (it != scripts_.end()) scripts_.erase(it);
        return;
    }
    if (it != scripts_.end()) {
        it->second = std::move(script);
    } else {
        scripts_.emplace_back(frame, std::move(script));
    }
}

void Clip::runFrameScript() {
    for (const auto& [frame, script] : scripts_) {
        if (frame != currentFrame_) continue;
        // The script may replace itself or drop the last reference to this clip: run a copy
        // and keep the clip alive until it returns.
        ClipPtr keep = weak_from_this().lock();
        auto run = script;
        run(*this);
        return;
    }
}

void Clip::play() {
    playing_ = true;
}
void Clip::stop() {
    playing_ = false;
}

namespace {
int clampFrame(int frame, int total) {
    return std::clamp(frame, 1, total);
}
}  // namespace

void Clip::gotoAndStop(int frame) {
    playing_ = false;
    const int target = clampFrame(frame, totalFrames_);
    const bool arrives = target != currentFrame_ || !constructed_;
    currentFrame_ = target;
    constructed_ = true;
    if (arrives) runFrameScript();
}

void Clip::gotoAndPlay(int frame) {
    playing_ = true;
    const int target = clampFrame(frame, totalFrames_);
    const bool arrives = target != currentFrame_ || !constructed_;
    currentFrame_ = target;
    constructed_ = true;
    if (arrives) runFrameScript();
}

void Clip::gotoAndStop(std::string_view label) {
    if (const int f = frameOfLabel(label); f > 0) gotoAndStop(f);
}

void Clip::gotoAndPlay(std::string_view label) {
    if (const int f = frameOfLabel(label); f > 0) gotoAndPlay(f);
}

void Clip::nextFrame() {
    gotoAndStop(std::min(currentFrame_ + 1, totalFrames_));
}
void Clip::prevFrame() {
    gotoAndStop(std::max(currentFrame_ - 1, 1));
}

void Clip::advanceTimeline() {
    if (!constructed_) {
        constructed_ = true;
        runFrameScript();
        return;
    }
    if (!playing_ || totalFrames_ <= 1) return;
    currentFrame_ = currentFrame_ >= totalFrames_ ? 1 : currentFrame_ + 1;
    runFrameScript();
}

void Clip::stopAllChildren() {
    setPlayingBelow(*this, false);
}
void Clip::playAllChildren() {
    setPlayingBelow(*this, true);
}

}  // namespace kelvorn

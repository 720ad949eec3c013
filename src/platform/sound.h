// Sound cues are played by name. The mixer of the desktop game implements this interface; the
// headless game and the tests use the recording version, which keeps the cues in order.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace kelvorn {

class Sound {
public:
    virtual ~Sound() = default;
    virtual void play(std::string_view cue) = 0;
    virtual void setMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }
    // The master volume, from 0 (silent) to 100 (full); muting leaves it as it is.
    virtual void setVolume(int percent) { volume_ = std::clamp(percent, 0, MaxVolume); }
    int volume() const { return volume_; }
    static constexpr int MaxVolume = 100;

private:
    bool muted_ = false;
    int volume_ = MaxVolume;
};

class NullSound final : public Sound {
public:
    void play(std::string_view) override {}
};

class RecordingSound final : public Sound {
public:
    void play(std::string_view cue) override { cues_.emplace_back(cue); }
    // Every volume it was given, in order.
    void setVolume(int percent) override {
        Sound::setVolume(percent);
        volumes_.push_back(volume());
    }
    const std::vector<int>& volumes() const { return volumes_; }
    const std::vector<std::string>& cues() const { return cues_; }
    // The cues since the last call, in order.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(cues_);
        return out;
    }

private:
    std::vector<std::string> cues_;
    std::vector<int> volumes_;
};

}  // namespace kelvorn

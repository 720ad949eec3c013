// Sound for the desktop game: the thirteen cues, synthesised at start, played through SDL_mixer.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <string>
#include <string_view>

#include "platform/sound.h"

namespace kelvorn {

class MixerSound final : public Sound {
public:
    // Opens the audio device; without a usable one it falls back to SDL's dummy driver (the game
    // then plays silently but the same way), and if that fails too it stays silent.
    // With `loadNow` false the cues are made later, one at a time, by `loadCue` (the start-up
    // work the preloader shows).
    explicit MixerSound(bool loadNow = true);
    ~MixerSound() override;
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    void play(std::string_view cue) override;
    // Muting also stops what is sounding now.
    void setMuted(bool muted) override;
    // Sets the mixer's master volume (SDL_mixer's scale of 0 to 128).
    void setVolume(int percent) override;
    // The mixer's master volume as SDL_mixer has it, or -1 without an output.
    int mixerVolume() const;

    // An output (real or dummy) is open and the cues are loaded.
    bool isOpen() const { return open_; }
    // The audio driver in use ("dummy" when there is no device), empty when silent.
    const std::string& driver() const { return driver_; }
    std::size_t loadedCues() const { return chunks_.size(); }
    // The number of cues, and making cue i (0-based) and loading it into the mixer.
    static std::size_t cueCount();
    void loadCue(std::size_t index);

private:
    bool openDevice();

    struct Cue {
        Mix_Chunk* chunk = nullptr;
        Uint64 lastStart = 0;
    };
    bool open_ = false;
    bool subsystem_ = false;
    std::string driver_;
    std::map<std::string, Cue, std::less<>> chunks_;
};

// Records every cue (so the console's `sounds` answers in the window too) and passes it on to a
// player. Muting silences the player only; the record is kept whatever the sound setting.
class TeeSound final : public Sound {
public:
    explicit TeeSound(Sound& player) : player_(player) {}
    // Where cues are recorded from now on (null: nowhere).
    void recordInto(RecordingSound* recorder) { recorder_ = recorder; }

    void play(std::string_view cue) override;
    void setMuted(bool muted) override;
    void setVolume(int percent) override;

private:
    Sound& player_;
    RecordingSound* recorder_ = nullptr;
};

}  // namespace kelvorn

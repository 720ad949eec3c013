#include "desktop/mixer.h"

#include <SDL.h>

#include <iostream>

#include "desktop/synth.h"

namespace kelvorn {

namespace {

constexpr int Channels = 24;
// The same cue started again within this many milliseconds is dropped: twenty hits landing in
// one frame would otherwise add up to one loud crack.
constexpr Uint64 RetriggerMs = 30;

bool tryOpen() {
    return Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

}  // namespace

MixerSound::MixerSound(bool loadNow) {
    open_ = openDevice();
    if (!open_) return;
    Mix_AllocateChannels(Channels);
    // SDL_mixer keeps its master volume across openings: start from this player's own.
    setVolume(volume());
    if (loadNow) {
        for (std::size_t i = 0; i < cueCount(); ++i) loadCue(i);
    }
}

std::size_t MixerSound::cueCount() {
    return synth::cueNames().size();
}

void MixerSound::loadCue(std::size_t index) {
    if (!open_ || index >= cueCount()) return;
    const std::string_view name = synth::cueNames()[index];
    if (chunks_.count(std::string(name)) != 0) return;
    const std::vector<std::uint8_t> wav = synth::wavFile(synth::synthesize(name));
    // The chunk gets its own converted copy of the samples; the WAV buffer may go.
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (chunk == nullptr) {
        std::cerr << "kelvorn: cannot load the sound '" << name << "': " << Mix_GetError() << "\n";
        return;
    }
    chunks_.emplace(std::string(name), Cue{chunk, 0});
}

bool MixerSound::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        subsystem_ = true;
        if (tryOpen()) {
            const char* d = SDL_GetCurrentAudioDriver();
            driver_ = d ? d : "";
            return true;
        }
        std::cerr << "kelvorn: no sound device (" << Mix_GetError() << "); playing without sound\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
    // No card: the dummy driver takes the sound and throws it away, so the game runs the same.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
    if (tryOpen()) {
        driver_ = "dummy";
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return false;
}

MixerSound::~MixerSound() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, cue] : chunks_) Mix_FreeChunk(cue.chunk);
        chunks_.clear();
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSound::play(std::string_view cue) {
    if (!open_ || muted()) return;
    const auto it = chunks_.find(cue);
    if (it == chunks_.end()) return;
    const Uint64 now = SDL_GetTicks64();
    if (it->second.lastStart != 0 && now - it->second.lastStart < RetriggerMs) return;
    it->second.lastStart = now;
    Mix_PlayChannel(-1, it->second.chunk, 0);
}

void MixerSound::setMuted(bool muted) {
    Sound::setMuted(muted);
    if (muted && open_) Mix_HaltChannel(-1);
}

void MixerSound::setVolume(int percent) {
    Sound::setVolume(percent);
    if (open_) Mix_MasterVolume((volume() * MIX_MAX_VOLUME + MaxVolume / 2) / MaxVolume);
}

int MixerSound::mixerVolume() const {
    return open_ ? Mix_MasterVolume(-1) : -1;
}

void TeeSound::play(std::string_view cue) {
    if (recorder_ != nullptr) recorder_->play(cue);
    if (!muted()) player_.play(cue);
}

void TeeSound::setMuted(bool muted) {
    Sound::setMuted(muted);
    player_.setMuted(muted);
}

void TeeSound::setVolume(int percent) {
    Sound::setVolume(percent);
    player_.setVolume(percent);
}

}  // namespace kelvorn

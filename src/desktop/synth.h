// The game's sound cues, made by code at start-up instead of loaded from files: clicks, hits,
// whooshes, a chirp, an explosion, a hum and three little jingles, as mono 16-bit PCM. Pure
// functions, no audio library: the mixer wraps the samples as WAV and hands them to SDL_mixer.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvorn::synth {

inline constexpr int SampleRate = 22050;

// The thirteen cue names the game plays, in a fixed order.
const std::vector<std::string_view>& cueNames();

// The samples of a cue at `sampleRate` (mono); empty for an unknown name or a rate below 8000.
// Every cue is normalised below full scale and fades in and out, so it neither clips nor clicks.
std::vector<std::int16_t> synthesize(std::string_view cue, int sampleRate = SampleRate);

// A complete RIFF/WAVE file (PCM, mono, 16-bit little-endian) holding the samples.
std::vector<std::uint8_t> wavFile(const std::vector<std::int16_t>& samples,
                                  int sampleRate = SampleRate);

}  // namespace kelvorn::synth

/*
 * Makes short sounds by calculation and packs samples into a WAV file in memory. synthesize picks
 * a maker function by cue name; the maker sizes a Buffer, adds tones and noise into it at chosen
 * start times, and ends with finish, which scales the sum and converts it to 16-bit mono samples.
 * Layers simply add up, so their amplitudes matter only relative to each other within one cue. No
 * state outlives a call except the constant name list, so the same cue and rate give the same
 * samples again.
 */
#include "desktop/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvorn::synth {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
// Loudest sample of a cue after normalising, as a fraction of full scale.
constexpr double Peak = 0.7;
// Fade at both ends of every cue, so playback never starts or stops with a step.
constexpr double EdgeFade = 0.003;

enum class Wave { Sine, Triangle, Square, Saw };

// Amplitude over a sound's life: a linear rise over `attack` seconds, then an exponential fall
// with time constant `decay` (0: none), and a linear fade over the last `release` seconds.
struct Envelope {
    double attack = 0.002;
    double decay = 0;
    double release = 0.01;

    // The decay is counted from the end of the attack, so the curve leaves 1.0 without a jump.
    // With {0.001, 0.012, 0.005} and a length of 0.05, the level is about 0.37 at t = 0.013; at t
    // = 0.0475 the release halves whatever the decay has left.
    double at(double t, double length) const {
        double a = attack > 0 && t < attack ? t / attack : 1.0;
        if (decay > 0 && t > attack) a *= std::exp(-(t - attack) / decay);
        const double left = length - t;
        if (release > 0 && left < release) a *= std::max(0.0, left / release);
        return a;
    }
};

double waveAt(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase);
        case Wave::Triangle:
            // asin folds the sine back into straight lines between -pi/2 and pi/2; the factor 2/pi
            // stretches them to -1..1.
            return 2 / std::numbers::pi * std::asin(std::sin(phase));
        case Wave::Square:
            // A rounded square: bright but without the harsh aliasing of a hard edge.
            return std::tanh(3 * std::sin(phase)) / std::tanh(3.0);
        case Wave::Saw: {
            // A few harmonics only: a warm buzz for the hum, free of aliasing.
            double v = 0;
            for (int k = 1; k <= 6; ++k) v += std::sin(k * phase) / k;
            // The six harmonics together peak near 1.62, so this factor keeps the wave within
            // about 0.9, close to the other shapes.
            return v * 0.55;
        }
    }
    return 0;
}

class Buffer {
public:
    Buffer(int rate, double seconds)
        : rate_(rate), s_(static_cast<std::size_t>(std::ceil(seconds * rate)), 0.0) {}

    // A tone from `start` for `length` seconds, its pitch gliding exponentially from f0 to f1.
    void tone(double start, double length, double f0, double f1, double amp, Wave wave,
              Envelope env) {
        // The phase is summed sample by sample because the pitch changes: computing it as
        // frequency times t would give wrong pitches during a glide. Both frequencies must be
        // above zero for the ratio to work. From 440 to 1760 Hz, the halfway point is 880 Hz, one
        // octave up.
        double phase = 0;
        forEach(start, length, [&](double t, double& out) {
            const double f = f0 * std::pow(f1 / f0, t / length);
            phase += TwoPi * f / rate_;
            out += amp * env.at(t, length) * waveAt(wave, phase);
        });
    }

    // Noise through a one-pole low-pass whose coefficient glides from c0 to c1 (small: dark,
    // 1: white). The generator is seeded, so every start makes the same samples.
    void noise(double start, double length, double c0, double c1, double amp, Envelope env,
               unsigned seed = 1) {
        std::uint32_t state = 0x9E3779B9u ^ seed;
        double low = 0;
        forEach(start, length, [&](double t, double& out) {
            state = state * 1664525u + 1013904223u;
            // Uses the upper 24 bits, since the low bits of such a generator repeat after short
            // cycles, and maps them to -1 up to just below 1. The 32-bit state wraps on overflow
            // by design.
            const double white = static_cast<double>(state >> 8) / double(1u << 24) * 2 - 1;
            const double c = c0 + (c1 - c0) * (t / length);
            // A weighted average of the old value and the new noise, so a coefficient between 0
            // and 1 keeps the result within -1..1.
            low += c * (white - low);
            out += amp * env.at(t, length) * low;
        });
    }

    std::vector<std::int16_t> finish() {
        double peak = 0;
        for (double v : s_) peak = std::max(peak, std::abs(v));
        std::vector<std::int16_t> out(s_.size());
        // A silent buffer keeps its length as zeros; going on would divide by zero.
        if (peak <= 0) return out;
        // Brings the loudest sample to about 22937 whatever the layers add up to: a peak of 2.0
        // gives a gain of about 11468.
        const double gain = Peak * 32767 / peak;
        // At 44100 Hz this is 132 samples. The first and last samples are multiplied by 0, and a
        // fade of 0 samples skips both divisions below.
        const auto fade = static_cast<std::size_t>(EdgeFade * rate_);
        for (std::size_t i = 0; i < s_.size(); ++i) {
            double v = s_[i] * gain;
            const std::size_t fromEnd = s_.size() - 1 - i;
            if (i < fade) v *= static_cast<double>(i) / fade;
            if (fromEnd < fade) v *= static_cast<double>(fromEnd) / fade;
            out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -32767.0, 32767.0)));
        }
        return out;
    }

private:
    template <class F>
    void forEach(double start, double length, F&& f) {
        // Calls f with the time since this sound's start, not since the cue's, and with the sample
        // to add to. A negative start is moved to 0, and what runs past the buffer's end is
        // dropped. The length must not be negative, as it becomes an unsigned count.
        const auto first = static_cast<std::size_t>(std::max(0.0, start) * rate_);
        const auto count = static_cast<std::size_t>(length * rate_);
        for (std::size_t i = 0; i < count && first + i < s_.size(); ++i) {
            f(static_cast<double>(i) / rate_, s_[first + i]);
        }
    }

    int rate_;
    // The running sum of all layers; it may go beyond -1..1 until finish scales it.
    std::vector<double> s_;
};

// Note frequencies, in Hz.
constexpr double E4 = 329.63, F4 = 349.23, Fs4 = 369.99, G4 = 392.00, C5 = 523.25, E5 = 659.25,
                 G5 = 783.99, C6 = 1046.50, E6 = 1318.51, G6 = 1567.98, C7 = 2093.00;

// One note of a jingle: a triangle with a soft octave above it.
void note(Buffer& b, double start, double length, double f, double amp, double decay,
          double glideTo = 0) {
    // Without glideTo the pitch stays at f. The octave below follows the same glide but decays
    // faster, so the note grows mellower as it rings.
    const double f1 = glideTo > 0 ? glideTo : f;
    b.tone(start, length, f, f1, amp, Wave::Triangle, {0.006, decay, 0.04});
    b.tone(start, length, 2 * f, 2 * f1, amp * 0.25, Wave::Sine, {0.006, decay * 0.6, 0.04});
}

std::vector<std::int16_t> click(int rate) {
    Buffer b(rate, 0.05);
    b.tone(0, 0.05, 2000, 1400, 1, Wave::Sine, {0.001, 0.012, 0.005});
    b.noise(0, 0.012, 0.6, 0.3, 0.4, {0.0005, 0.003, 0.002});
    return b.finish();
}

std::vector<std::int16_t> error(int rate) {
    Buffer b(rate, 0.32);
    b.tone(0, 0.13, 196, 196, 1, Wave::Square, {0.004, 0.25, 0.02});
    b.tone(0.15, 0.17, 147, 147, 1, Wave::Square, {0.004, 0.25, 0.03});
    return b.finish();
}

std::vector<std::int16_t> win(int rate) {
    Buffer b(rate, 0.85);
    note(b, 0.00, 0.18, C5, 1, 0.2);
    note(b, 0.10, 0.18, E5, 1, 0.2);
    note(b, 0.20, 0.18, G5, 1, 0.2);
    // Earlier notes overlap by 0.08 s; this one ends at 0.85 s, exactly the buffer's length.
    note(b, 0.30, 0.55, C6, 1, 0.3);
    return b.finish();
}

std::vector<std::int16_t> finale(int rate) {
    Buffer b(rate, 1.6);
    note(b, 0.00, 0.16, G4, 1, 0.2);
    note(b, 0.12, 0.16, C5, 1, 0.2);
    note(b, 0.24, 0.16, E5, 1, 0.2);
    note(b, 0.36, 0.20, G5, 1, 0.2);
    note(b, 0.52, 1.08, C6, 1, 0.6);
    note(b, 0.52, 1.08, G5, 0.6, 0.6);
    note(b, 0.52, 1.08, E5, 0.5, 0.6);
    return b.finish();
}

std::vector<std::int16_t> lose(int rate) {
    Buffer b(rate, 1.3);
    note(b, 0.0, 0.30, G4, 1, 0.4);
    note(b, 0.3, 0.30, Fs4, 1, 0.4);
    note(b, 0.6, 0.30, F4, 1, 0.4);
    note(b, 0.9, 0.40, E4, 1, 0.5, 311.13);
    return b.finish();
}

std::vector<std::int16_t> hit(int rate) {
    Buffer b(rate, 0.09);
    b.noise(0, 0.09, 0.35, 0.15, 1, {0.001, 0.02, 0.01}, 7);
    b.tone(0, 0.09, 170, 80, 0.8, Wave::Sine, {0.001, 0.03, 0.01});
    return b.finish();
}

std::vector<std::int16_t> capture(int rate) {
    Buffer b(rate, 0.48);
    b.tone(0, 0.32, 440, 1760, 1, Wave::Sine, {0.01, 0.5, 0.02});
    b.tone(0, 0.32, 880, 3520, 0.2, Wave::Sine, {0.01, 0.3, 0.02});
    // Starts at the pitch the first glide reaches and overlaps its 0.02 s release, so the sound
    // carries on without a gap.
    b.tone(0.30, 0.18, 1760, 1760, 0.6, Wave::Sine, {0.003, 0.06, 0.02});
    return b.finish();
}

std::vector<std::int16_t> catapult(int rate) {
    Buffer b(rate, 0.4);
    b.noise(0, 0.4, 0.04, 0.3, 1, {0.18, 0.12, 0.06}, 11);
    return b.finish();
}

std::vector<std::int16_t> catapultLand(int rate) {
    Buffer b(rate, 0.26);
    b.tone(0, 0.26, 110, 45, 1, Wave::Sine, {0.002, 0.07, 0.03});
    b.noise(0, 0.12, 0.2, 0.08, 0.7, {0.001, 0.03, 0.02}, 13);
    return b.finish();
}

std::vector<std::int16_t> apply(int rate) {
    Buffer b(rate, 0.5);
    const double pings[] = {C6, E6, G6, C7};
    for (int i = 0; i < 4; ++i) {
        // Each ping starts 0.07 s later and is shorter by as much, so all end together at 0.5 s:
        // the last starts at 0.21 and lasts 0.29.
        b.tone(0.07 * i, 0.5 - 0.07 * i, pings[i], pings[i], 0.6, Wave::Sine, {0.002, 0.12, 0.03});
    }
    b.noise(0, 0.35, 0.9, 0.9, 0.05, {0.05, 0.1, 0.05}, 17);
    return b.finish();
}

std::vector<std::int16_t> bird(int rate) {
    Buffer b(rate, 0.5);
    for (int i = 0; i < 3; ++i) {
        // Each chirp rises for 0.06 s and falls for 0.05 s, which leaves 0.04 s of silence before
        // the next.
        const double t = 0.15 * i;
        b.tone(t, 0.06, 2600, 3800, 1, Wave::Sine, {0.004, 0.05, 0.01});
        b.tone(t + 0.06, 0.05, 3800, 3000, 0.7, Wave::Sine, {0.002, 0.03, 0.01});
    }
    return b.finish();
}

std::vector<std::int16_t> explosion(int rate) {
    Buffer b(rate, 1.0);
    b.noise(0, 1.0, 0.1, 0.03, 1, {0.003, 0.3, 0.15}, 19);
    b.noise(0, 0.15, 0.6, 0.3, 0.7, {0.001, 0.04, 0.02}, 23);
    b.tone(0, 0.6, 70, 35, 0.9, Wave::Sine, {0.003, 0.2, 0.1});
    return b.finish();
}

std::vector<std::int16_t> hum(int rate) {
    Buffer b(rate, 1.4);
    // Two saws a little apart beat slowly, like a distant engine.
    b.tone(0, 1.4, 98, 98, 0.5, Wave::Saw, {0.25, 0, 0.3});
    // The 0.8 Hz difference makes one beat every 1.25 s, so about one fits in the cue. A decay of
    // 0 holds the level between attack and release.
    b.tone(0, 1.4, 98.8, 98.8, 0.5, Wave::Saw, {0.25, 0, 0.3});
    return b.finish();
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Low half first, and put16 writes the low byte first, giving the little-endian order WAV needs.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

}  // namespace

// A new cue needs its name here and in the table in synthesize; nothing ties the two lists
// together.
const std::vector<std::string_view>& cueNames() {
    static const std::vector<std::string_view> names{
        "clickSnd", "errorSnd",     "winSnd",      "finalSnd",        "loseSnd",
        "sndHit",   "captureSnd",   "catapultSnd", "catapultLandSnd", "applySnd",
        "birdSnd",  "explosionSnd", "humSnd"};
    return names;
}

std::vector<std::int16_t> synthesize(std::string_view cue, int sampleRate) {
    // The highest sine pitch used, 3800 Hz in bird, lies just under half of this lowest rate. Too
    // low a rate and an unknown name both give an empty result, not an exception.
    if (sampleRate < 8000) return {};
    using Maker = std::vector<std::int16_t> (*)(int);
    struct Entry {
        std::string_view name;
        Maker make;
    };
    static constexpr Entry Makers[] = {
        {"clickSnd", click},     {"errorSnd", error},       {"winSnd", win},
        {"finalSnd", finale},    {"loseSnd", lose},         {"sndHit", hit},
        {"captureSnd", capture}, {"catapultSnd", catapult}, {"catapultLandSnd", catapultLand},
        {"applySnd", apply},     {"birdSnd", bird},         {"explosionSnd", explosion},
        {"humSnd", hum},
    };
    for (const Entry& e : Makers) {
        if (e.name == cue) return e.make(sampleRate);
    }
    return {};
}

std::vector<std::uint8_t> wavFile(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The size counts everything after its own field: the 44-byte header less 8, plus the data.
    // For 1000 samples that is 2036, in a file of 2044 bytes. The total must fit in 32 bits.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);        // size of the format block
    put16(out, 1);         // PCM
    put16(out, 1);         // mono
    put32(out, rate);      // frames per second
    put32(out, rate * 2);  // bytes per second
    put16(out, 2);         // bytes per frame
    put16(out, 16);        // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);
    // The cast keeps the two's complement bits, so -2 is written as FE FF.
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace kelvorn::synth

// The desktop game's sound: every cue the game plays is synthesised, audible, unclipped and free
// of clicks at its ends; the in-memory WAV is well formed; the mixer opens on the dummy driver
// and loads every cue; the tee records what it plays, muted or not.
#ifdef KELVORN_HAS_DESKTOP

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/mixer.h"
#include "desktop/synth.h"
#include "shell/game.h"

namespace kelvorn {
namespace {

// The thirteen cue names the game passes to the sound player, written out here so that a typo in
// the synthesiser's list shows.
const char* const GameCues[] = {"clickSnd",        "errorSnd", "winSnd",     "finalSnd",
                                "loseSnd",         "sndHit",   "captureSnd", "catapultSnd",
                                "catapultLandSnd", "applySnd", "birdSnd",    "explosionSnd",
                                "humSnd"};

class DesktopSynthCue : public ::testing::TestWithParam<const char*> {};

TEST_P(DesktopSynthCue, IsAudibleUnclippedAndFadesAtBothEnds) {
    for (int rate : {synth::SampleRate, 44100}) {
        const std::vector<std::int16_t> s = synth::synthesize(GetParam(), rate);
        ASSERT_FALSE(s.empty()) << rate;
        const double seconds = static_cast<double>(s.size()) / rate;
        EXPECT_GE(seconds, 0.02);
        EXPECT_LE(seconds, 3.0);

        int peak = 0;
        std::size_t atRail = 0;
        double sum = 0;
        for (std::int16_t v : s) {
            peak = std::max(peak, std::abs(static_cast<int>(v)));
            if (v >= 32767 || v <= -32767) ++atRail;
            sum += v;
        }
        EXPECT_EQ(atRail, 0u) << "clipped at " << rate;
        EXPECT_GT(peak, 32767 / 3) << "too quiet at " << rate;
        // A cue centred on zero: a large offset thumps at start and stop.
        EXPECT_LT(std::abs(sum / static_cast<double>(s.size())), 0.05 * peak);
        // No step at either end.
        EXPECT_LT(std::abs(static_cast<int>(s.front())), 200);
        EXPECT_LT(std::abs(static_cast<int>(s.back())), 200);
    }
}

TEST_P(DesktopSynthCue, IsTheSameEveryStart) {
    EXPECT_EQ(synth::synthesize(GetParam()), synth::synthesize(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(DesktopAllCues, DesktopSynthCue, ::testing::ValuesIn(GameCues),
                         [](const ::testing::TestParamInfo<const char*>& cue) {
                             return std::string(cue.param);
                         });

TEST(DesktopSynth, ListsExactlyTheGameCuesAndNothingElseSounds) {
    std::vector<std::string> listed(synth::cueNames().begin(), synth::cueNames().end());
    std::vector<std::string> expected(std::begin(GameCues), std::end(GameCues));
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(synth::synthesize("clicksnd").empty());
    EXPECT_TRUE(synth::synthesize("").empty());
    EXPECT_TRUE(synth::synthesize("clickSnd", 0).empty());
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(DesktopSynth, WavFileHoldsTheSamplesWithAConsistentHeader) {
    const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768, 1234};
    const std::vector<std::uint8_t> wav = synth::wavFile(samples, 22050);
    ASSERT_EQ(wav.size(), 44u + samples.size() * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(le32(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le16(wav, 20), 1);  // PCM
    EXPECT_EQ(le16(wav, 22), 1);  // mono
    EXPECT_EQ(le32(wav, 24), 22050u);
    EXPECT_EQ(le32(wav, 28), 44100u);
    EXPECT_EQ(le16(wav, 34), 16);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(le32(wav, 40), samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(static_cast<std::int16_t>(le16(wav, 44 + 2 * i)), samples[i]) << i;
    }
}

TEST(DesktopMixer, OpensOnTheDummyDriverAndLoadsEveryCue) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    MixerSound mixer;
    ASSERT_TRUE(mixer.isOpen());
    EXPECT_EQ(mixer.loadedCues(), std::size(GameCues));
    for (const char* cue : GameCues) mixer.play(cue);
    mixer.play("noSuchCue");
    mixer.setMuted(true);
    mixer.play("clickSnd");
    EXPECT_TRUE(mixer.muted());
}

TEST(DesktopMixer, TeeRecordsEveryCueButPassesThemOnOnlyWhenNotMuted) {
    RecordingSound player;
    RecordingSound record;
    TeeSound tee(player);
    tee.play("clickSnd");  // before a recorder is attached: played, not recorded
    tee.recordInto(&record);
    tee.play("winSnd");
    tee.setMuted(true);
    EXPECT_TRUE(player.muted());
    tee.play("sndHit");
    tee.setMuted(false);
    tee.play("loseSnd");
    EXPECT_EQ(record.take(), (std::vector<std::string>{"winSnd", "sndHit", "loseSnd"}));
    EXPECT_EQ(player.take(), (std::vector<std::string>{"clickSnd", "winSnd", "loseSnd"}));
}

TEST(DesktopMixer, TheVolumeSettingIsSdlMixersMasterVolume) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    MixerSound mixer(false);
    ASSERT_TRUE(mixer.isOpen());
    EXPECT_EQ(mixer.mixerVolume(), MIX_MAX_VOLUME) << "full at start";
    struct Step {
        int percent, mixer;
    };
    for (const Step step :
         {Step{50, 64}, Step{0, 0}, Step{100, 128}, Step{33, 42}, Step{140, 128}, Step{-5, 0}}) {
        mixer.setVolume(step.percent);
        EXPECT_EQ(mixer.mixerVolume(), step.mixer) << step.percent << " %";
    }
    // Muting leaves the master volume where it is.
    mixer.setVolume(70);
    mixer.setMuted(true);
    EXPECT_EQ(mixer.mixerVolume(), 90);
}

TEST(DesktopMixer, TheTeePassesTheVolumeOnToThePlayer) {
    RecordingSound player;
    TeeSound tee(player);
    tee.setVolume(45);
    EXPECT_EQ(player.volume(), 45);
    EXPECT_EQ(player.volumes(), std::vector<int>{45});
}

// The whole way: a game on the window's sound, the setting changed through the console.
TEST(DesktopMixer, TheSettingReachesTheMixer) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    MixerSound mixer(false);
    ASSERT_TRUE(mixer.isOpen());
    TeeSound tee(mixer);
    GameConfig config;
    config.skipIntro = true;
    config.logToStderr = false;
    config.sound = &tee;
    Game game(config);
    game.main->settings().setVolume(25);
    EXPECT_EQ(mixer.mixerVolume(), 32);
    game.main->settings().setVolume(100);
    EXPECT_EQ(mixer.mixerVolume(), MIX_MAX_VOLUME);
}

}  // namespace
}  // namespace kelvorn

#endif  // KELVORN_HAS_DESKTOP

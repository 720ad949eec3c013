// The lazy walk against the step-by-step walk: two stages built the same way, one counting walks
// for the clips that play without scripts and one stepping every clip, driven through the same
// random frame scripts and the same random changes between ticks. Scripts read frames, move
// playheads, play and stop clips, give and take scripts, add, move and remove clips, their own
// and others. Every frame a script reads and, after every tick, every clip's frame, label and
// state must come out the same on both stages.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

namespace kelvorn {
namespace {

// A small deterministic source of choices; both worlds draw the same sequence as long as they
// behave the same.
struct Draws {
    std::uint64_t state;
    explicit Draws(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    unsigned below(unsigned n) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<unsigned>(state % n);
    }
    bool chance(unsigned percent) { return below(100) < percent; }
};

class World {
public:
    World(std::uint64_t seed, bool lazy) : draws_(seed) {
        stage_->setLazyTimelines(lazy);
        for (int i = 0; i < 40; ++i) {
            ClipPtr c = make();
            Clip* parent = pickLive(true);
            (parent != nullptr ? *parent : *stage_).addChild(c);
        }
    }

    // One tick: a few changes from outside the walk, then the walk, then the whole tree.
    void tick() {
        for (unsigned n = draws_.below(3); n > 0; --n) act(nullptr);
        stage_->advanceTimelines();
        log_ += "|";
        dump(*stage_);
        log_ += "\n";
    }
    const std::string& log() const { return log_; }
    std::uint64_t conversions() const { return stage_->convertedWalks(); }

private:
    ClipPtr make() {
        const int id = static_cast<int>(clips_.size());
        auto c = Clip::make("c" + std::to_string(id), "", 1 + static_cast<int>(draws_.below(6)));
        if (draws_.chance(30)) c->setLabel(1 + static_cast<int>(draws_.below(4)), "L");
        if (draws_.chance(25)) c->stop();
        if (draws_.chance(20)) c->gotoAndPlay(1 + static_cast<int>(draws_.below(5)));
        if (draws_.chance(35)) addScript(*c, id);
        if (draws_.chance(25)) addScript(*c, id);
        clips_.push_back(c);
        return c;
    }
    void addScript(Clip& c, int id) {
        const int frame = 1 + static_cast<int>(draws_.below(5));
        c.setFrameScript(frame, [this, id](Clip& self) {
            log_ += " s" + std::to_string(id) + "@" + std::to_string(self.currentFrame());
            // Mostly the script's own clip, now and then further.
            for (unsigned n = 1 + draws_.below(2); n > 0; --n) act(&self);
        });
    }
    // A live clip of the world (the stage itself now and then), or null.
    Clip* pickLive(bool orStage) {
        if (orStage && draws_.chance(25)) return stage_.get();
        if (clips_.empty()) return nullptr;
        return clips_[draws_.below(static_cast<unsigned>(clips_.size()))].get();
    }
    void act(Clip* self) {
        Clip* other = pickLive(false);
        Clip* target = self != nullptr && draws_.chance(60) ? self : other;
        if (target == nullptr) return;
        const ClipPtr hold = target->weak_from_this().lock();
        const int f = 1 + static_cast<int>(draws_.below(6));
        switch (draws_.below(16)) {
            case 0:
                log_ += " r" + std::to_string(target->currentFrame());
                break;
            case 1:
                target->gotoAndStop(f);
                break;
            case 2:
            case 3:
                target->gotoAndPlay(f);
                break;
            case 4:
            case 5:
                target->play();
                break;
            case 6:
                target->stop();
                break;
            case 7:
                target->removeFromParent();
                break;
            case 8: {
                Clip* parent = pickLive(true);
                if (parent != nullptr) {
                    parent->addChildAt(hold, static_cast<int>(draws_.below(4)));
                }
                break;
            }
            case 9:
            case 10: {
                ClipPtr fresh = make();
                Clip& parent = draws_.chance(50) ? *target : *stage_;
                parent.addChildAt(fresh, static_cast<int>(draws_.below(5)));
                break;
            }
            case 11:
                if (draws_.chance(50)) {
                    addScript(*target, static_cast<int>(draws_.below(1000)));
                } else {
                    target->setFrameScript(f, nullptr);
                }
                break;
            case 12:
                target->setTotalFrames(1 + static_cast<int>(draws_.below(6)));
                break;
            case 13:
                if (draws_.chance(30)) target->stopAllChildren();
                if (draws_.chance(50)) target->playAllChildren();
                break;
            default:
                log_ += " l" + std::string(target->currentLabel().value_or("-"));
                break;
        }
    }
    void dump(const Clip& c) {
        log_ += c.name + ":" + std::to_string(c.currentFrame()) + (c.isPlaying() ? "p" : "s") +
                (c.currentLabel() ? "L" : "") + "(";
        for (const auto& child : c.children()) dump(*child);
        log_ += ")";
    }

    Draws draws_;
    std::shared_ptr<Stage> stage_ = std::make_shared<Stage>();
    // Every clip ever made, held: when a clip dies is no business of the walks compared here
    // (DisplayWalk checks that), and clips taken off come back.
    std::vector<ClipPtr> clips_;
    std::string log_;
};

TEST(LazyWalk, GivesWhatTheStepByStepWalkGivesUnderRandomScriptsAndChanges) {
    std::uint64_t conversions = 0;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        World lazy(seed, true);
        World eager(seed, false);
        for (int t = 0; t < 40; ++t) {
            lazy.tick();
            eager.tick();
            ASSERT_EQ(lazy.log(), eager.log()) << "seed " << seed << ", tick " << t;
        }
        conversions += lazy.conversions();
    }
    // The scripts reach beyond their clips often enough that both ways of the lazy walk ran.
    EXPECT_GT(conversions, 100u);
}

// Clips that play without scripts are never stepped, yet every frame reads as stepped.
TEST(LazyWalk, AClipThatPlaysFreelyShowsTheFrameOfTheWalksItWasOnTheStageFor) {
    auto stage = std::make_shared<Stage>();
    ClipPtr loop = Clip::make("loop", "", 8);
    stage->addChild(loop);
    stage->advanceTimelines();  // its first frame
    EXPECT_EQ(loop->currentFrame(), 1);
    for (int i = 0; i < 10; ++i) stage->advanceTimelines();
    EXPECT_EQ(loop->currentFrame(), 3);  // 1 + 10 steps over 8 frames
    loop->removeFromParent();
    for (int i = 0; i < 5; ++i) stage->advanceTimelines();
    EXPECT_EQ(loop->currentFrame(), 3);  // off the stage it stands still
    stage->addChild(loop);
    stage->advanceTimelines();
    EXPECT_EQ(loop->currentFrame(), 4);
    loop->gotoAndPlay(7);
    stage->advanceTimelines();
    stage->advanceTimelines();
    EXPECT_EQ(loop->currentFrame(), 1);
    EXPECT_EQ(stage->convertedWalks(), 0u);
}

}  // namespace
}  // namespace kelvorn

// The one random source of the game: uniform numbers in [0, 1), seedable for repeatable games.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace kelvorn {

class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;  // uniform in [0, 1)
    // The whole state of a source that can be put back exactly (a replay keeps it), or none.
    using State = std::array<std::uint64_t, 4>;
    virtual std::optional<State> state() const { return std::nullopt; }
    // Puts a state back; false when the source has no such state or it is not a valid one.
    virtual bool setState(const State&) { return false; }
};

// xoshiro256** seeded through splitmix64: fast, small, and the same on every platform.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    double next() override;
    std::optional<State> state() const override { return State{s_[0], s_[1], s_[2], s_[3]}; }
    // An all-zero state would give zeros for ever: refused.
    bool setState(const State& state) override;

private:
    std::uint64_t s_[4]{};
};

// Hands out a fixed sequence (then repeats it), for tests that need exact spreads and offsets.
class ScriptedRandom final : public Random {
public:
    explicit ScriptedRandom(std::initializer_list<double> values) : values_(values) {}
    double next() override {
        if (values_.empty()) return 0;
        const double v = values_[pos_ % values_.size()];
        ++pos_;
        return v;
    }

private:
    std::vector<double> values_;
    std::size_t pos_ = 0;
};

}  // namespace kelvorn

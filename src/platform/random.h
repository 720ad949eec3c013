// The one random source of the game: uniform numbers in [0, 1), seedable for repeatable games.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kelvorn {

class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;  // uniform in [0, 1)
};

// xoshiro256** seeded through splitmix64: fast, small, and the same on every platform.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    double next() override;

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

#include "platform/random.h"

namespace kelvorn {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void SeededRandom::reseed(std::uint64_t seed) {
    // splitmix64 spreads any seed (0 included) over the whole state, which must not be all zero.
    std::uint64_t x = seed;
    for (auto& s : s_) s = splitmix64(x);
}

bool SeededRandom::setState(const State& state) {
    if (state[0] == 0 && state[1] == 0 && state[2] == 0 && state[3] == 0) return false;
    for (std::size_t i = 0; i < state.size(); ++i) s_[i] = state[i];
    return true;
}

double SeededRandom::next() {
    // xoshiro256**
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    // The top 53 bits make a double in [0, 1) with every value equally likely.
    return static_cast<double>(result >> 11) * 0x1.0p-53;
}

}  // namespace kelvorn

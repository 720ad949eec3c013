// libFuzzer target: arbitrary bytes as a replay file, read and played.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = kelvorn::fuzz::replayInput(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz_replay: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}

// libFuzzer target: arbitrary lines for the automation console of a headless game.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = kelvorn::fuzz::consoleInput(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz_console: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}

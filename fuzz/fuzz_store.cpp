// libFuzzer target: arbitrary bytes as the save store's database file, read at start.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = kelvorn::fuzz::storeInput(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz_store: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}

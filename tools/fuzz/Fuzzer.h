#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

/// Each fuzzer defines this. The sanitizers catch what crashes; `expect` states what else must hold for any input.
void fuzz(std::string_view input);

inline void expect(bool holds, const char* property) {
    if (holds)
        return;
    std::fprintf(stderr, "Not true of this input: %s\n", property);
    std::abort();
}

// NOLINTNEXTLINE(misc-definitions-in-headers): a fuzzer is one source file, and this is its entry point.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz({reinterpret_cast<const char*>(data), size});
    return 0;
}

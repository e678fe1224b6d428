#include "bench/Measures.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

namespace bench {
namespace {

double statusField(std::string_view name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(name))
            return std::stod(line.substr(name.size())) / 1024;
    return 0;
}

} // namespace

Cost costOf(const std::function<void()>& work) {
    const std::clock_t ticks = std::clock();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), 1000.0 * static_cast<double>(std::clock() - ticks) / CLOCKS_PER_SEC};
}

Cost median(std::vector<Cost> samples) {
    const auto middle = [&](double Cost::*part) {
        std::ranges::sort(samples, {}, part);
        return samples.at(samples.size() / 2).*part;
    };
    return {middle(&Cost::elapsed), middle(&Cost::processor)};
}

double peakMemory() {
    return statusField("VmHWM:");
}

double residentMemory() {
    return statusField("VmRSS:");
}

double allocatedMemory() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

} // namespace bench

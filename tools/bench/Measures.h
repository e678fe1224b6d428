#pragma once

#include <functional>
#include <vector>

namespace bench {

/// In milliseconds. The processor time is that of all threads, a software renderer's among them.
struct Cost {
    double elapsed = 0;
    double processor = 0;
};

Cost costOf(const std::function<void()>& work);
Cost median(std::vector<Cost> samples);

// In MiB
double peakMemory();
double residentMemory();
double allocatedMemory();

} // namespace bench

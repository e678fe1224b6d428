#include "assets/sound/Wave.h"

#include <algorithm>
#include <numbers>
#include <numeric>

namespace assets::sound {
namespace {

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;

    double operator()(double in) {
        const double out = b0 * in + z1;
        z1 = b1 * in - a1 * out + z2;
        z2 = b2 * in - a2 * out;
        return out;
    }
};

/// The K-weighting of one channel at 44.1 kHz: the ear favours treble and ignores rumble.
struct Ear {
    Biquad shelf{1.53084123, -2.65098000, 1.16907908, -1.66365511, 0.71259543};
    Biquad highPass{1, -2, 1, -1.98916967, 0.98919904};

    double power(double sample) {
        constexpr double Hiss = 1e-15; // Keeps the filters out of slow denormal numbers during silence.
        const double weighted = highPass(shelf(sample + Hiss));
        return weighted * weighted;
    }
};

double meanAbove(const std::vector<double>& powers, double gate) {
    double sum = 0;
    int count = 0;
    for (const double power : powers)
        if (power > gate) {
            sum += power;
            ++count;
        }
    return count ? sum / count : 0;
}

void scale(Frame& frame, double gain) {
    frame.left *= gain;
    frame.right *= gain;
}

} // namespace

double peak(const Wave& wave) {
    float highest = 0;
    for (const Frame& frame : wave)
        highest = std::max({highest, std::abs(frame.left), std::abs(frame.right)});
    return 20 * std::log10(highest);
}

double loudness(const Wave& wave) {
    constexpr std::size_t Hop = SampleRate / 20, HopsInBlock = 4;
    constexpr double Silence = 1e-9, RelativeGate = 0.1, Calibration = -0.691;

    std::vector<double> hops(wave.size() / Hop + HopsInBlock);
    Ear left, right;
    for (std::size_t index = 0; index < wave.size(); ++index)
        hops[index / Hop] += left.power(wave[index].left) + right.power(wave[index].right);

    std::vector<double> blocks;
    for (auto first = hops.begin(); hops.end() - first >= std::ptrdiff_t{HopsInBlock}; ++first)
        blocks.push_back(std::accumulate(first, first + HopsInBlock, 0.) / (Hop * HopsInBlock));
    const double gate = std::max(Silence, meanAbove(blocks, Silence) * RelativeGate);
    return Calibration + 10 * std::log10(meanAbove(blocks, gate));
}

void amplify(Wave& wave, double decibels) {
    const double gain = std::pow(10, decibels / 20);
    for (Frame& frame : wave)
        scale(frame, gain);
}

void addWrapped(Wave& mix, const Wave& part) {
    for (std::size_t index = 0; index < part.size(); ++index) {
        Frame& frame = mix[index % mix.size()];
        frame.left += part[index].left;
        frame.right += part[index].right;
    }
}

void fadeEdges(Wave& wave, double inSeconds, double outSeconds) {
    const auto fade = [&](auto edge, double seconds) {
        const std::size_t length = std::min(framesIn(seconds), wave.size());
        for (std::size_t index = 0; index < length; ++index)
            scale(edge[index], (1 - std::cos(std::numbers::pi * index / length)) / 2);
    };
    fade(wave.begin(), inSeconds);
    fade(wave.rbegin(), outSeconds);
}

} // namespace assets::sound

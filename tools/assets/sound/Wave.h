// Stereo sound in memory, and its measures.
#pragma once

#include <cmath>
#include <vector>

namespace assets::sound {

constexpr int SampleRate = 44100;

struct Frame {
    float left = 0;
    float right = 0;
};

using Wave = std::vector<Frame>;

inline std::size_t framesIn(double seconds) {
    return std::lround(seconds * SampleRate);
}

/// The highest sample, in dB below full scale.
double peak(const Wave& wave);

/// How loud it seems while it sounds, in LUFS: BS.1770 with blocks of half the length, to suit short effects.
double loudness(const Wave& wave);

void amplify(Wave& wave, double decibels);

/// Adds `part` to `mix`. What runs past the end comes round to the start, as a loop's last echo must.
void addWrapped(Wave& mix, const Wave& part);

/// Brings the first and the last sample smoothly to silence.
void fadeEdges(Wave& wave, double inSeconds, double outSeconds);

} // namespace assets::sound

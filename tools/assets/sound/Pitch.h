// The names a score gives to notes, drums and chords. Keys are MIDI's: c4 is 60. A bad name throws.
#pragma once

#include <string_view>
#include <vector>

namespace assets::sound {

/// "c4", "f#5" or "bb2".
int noteKey(std::string_view name);

/// "kick", "snare" and the rest of the General MIDI kit.
int drumKey(std::string_view name);

class Chord {
public:
    /// "C", "F#m" or "Bb7".
    explicit Chord(std::string_view symbol);

    /// Degree "1", "3", "5", "7", "8", "10" or "12", counted from the first root at or above `lowest`.
    int degreeKey(std::string_view degree, int lowest) const;

    /// Every tone, folded into the octave above `lowest` so that one chord leads smoothly to the next.
    std::vector<int> voicing(int lowest) const;

private:
    int root;
    int third;
    int fifth;
    int seventh; ///< The octave, in a triad.
};

} // namespace assets::sound

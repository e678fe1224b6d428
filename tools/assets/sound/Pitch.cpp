/*
 * Names are turned into MIDI keys by table lookup and by arithmetic modulo the octave. Letters
 * become semitones above C, and a chord keeps its root that way together with its intervals, so it
 * has no octave until a caller gives a lowest key. Unknown names throw with the offending text in
 * the message.
 */
#include "assets/sound/Pitch.h"

#include <fmt/format.h>

#include <stdexcept>

namespace assets::sound {
namespace {

constexpr int Octave = 12;

struct Named {
    std::string_view name;
    int value;
};

constexpr Named Drums[] = {{"kick", 36},  {"rim", 37},    {"snare", 38}, {"clap", 39},  {"hat", 42},     {"pedal", 44},
                           {"tom", 45},   {"crash", 49},  {"ride", 51},  {"tamb", 54},  {"bongo", 60},   {"conga", 63},
                           {"tumba", 64}, {"shaker", 70}, {"clave", 75}, {"block", 76}, {"triangle", 81}};

// Intervals are semitones above the root. A seventh of a full octave marks a triad, and the
// suspended chords put their second or fourth in the third's place.
struct Quality {
    std::string_view name;
    int third, fifth, seventh;
};

constexpr Quality Qualities[] = {{"", 4, 7, Octave},     {"m", 3, 7, Octave},   {"7", 4, 7, 10},
                                 {"m7", 3, 7, 10},       {"maj7", 4, 7, 11},    {"dim", 3, 6, Octave},
                                 {"sus2", 2, 7, Octave}, {"sus4", 5, 7, Octave}};

// Names must match whole, so "m7" is never taken for "m". The result refers into the table and
// must not outlive it.
const auto& lookUp(const auto& table, std::string_view name, std::string_view what) {
    for (const auto& entry : table)
        if (entry.name == name)
            return entry;
    throw std::runtime_error(fmt::format("'{}' is not a {}", name, what));
}

/// Takes a letter and its accidental off the text. `scale` has each letter at its distance from C.
int takeSemitone(std::string_view& text, std::string_view scale, std::string_view what) {
    const std::size_t letter = text.empty() ? scale.npos : scale.find(text.front());
    if (letter == scale.npos)
        throw std::runtime_error(fmt::format("'{}' is not a {}", text, what));
    text.remove_prefix(1);
    // A letter b counts as a flat only in second place: "bb2" gives 11 - 1 = 10 and leaves "2".
    // The result runs from -1 for "cb" to 12 for "b#".
    const int accidental = text.starts_with('#') - text.starts_with('b');
    text.remove_prefix(accidental != 0);
    return static_cast<int>(letter) + accidental;
}

int firstAtOrAbove(int lowest, int semitone) {
    // The second remainder makes negative differences positive: from 60, semitone 10 gives -50,
    // then -2, then 10, so key 70.
    return lowest + ((semitone - lowest) % Octave + Octave) % Octave;
}

} // namespace

int noteKey(std::string_view name) {
    std::string_view octave = name;
    const int semitone = takeSemitone(octave, "c d ef g a b", "note");
    if (octave.size() != 1 || octave[0] < '0' || octave[0] > '8')
        throw std::runtime_error(fmt::format("'{}' needs an octave from 0 to 8", name));
    // "c4" is (4 + 1) * 12 + 0 = 60. Accidentals may cross the octave: "cb4" is 59.
    return (octave[0] - '0' + 1) * Octave + semitone;
}

int drumKey(std::string_view name) {
    return lookUp(Drums, name, "drum").value;
}

// Initialising the root strips it from `symbol`, so the body looks up only what is left: "F#m"
// gives root 6 and "m".
Chord::Chord(std::string_view symbol) : root(takeSemitone(symbol, "C D EF G A B", "chord")) {
    const Quality& quality = lookUp(Qualities, symbol, "kind of chord");
    third = quality.third;
    fifth = quality.fifth;
    seventh = quality.seventh;
}

int Chord::degreeKey(std::string_view degree, int lowest) const {
    const Named degrees[] = {{"1", 0},      {"3", third},           {"5", fifth},          {"7", seventh},
                             {"8", Octave}, {"10", Octave + third}, {"12", Octave + fifth}};
    // For "Bb7" from 36 the root is 46, so "7" is 56 and "10" is 62. In a triad "7" equals "8".
    return firstAtOrAbove(lowest, root) + lookUp(degrees, degree, "degree of a chord").value;
}

// Tones are folded one by one and stay in chord order, not by pitch: "C" from 55 gives 60, 64, 55.
// A triad's seventh is left out, as it would double the root.
std::vector<int> Chord::voicing(int lowest) const {
    std::vector<int> keys;
    for (const int interval : {0, third, fifth, seventh})
        if (interval != Octave)
            keys.push_back(firstAtOrAbove(lowest, root + interval));
    return keys;
}

} // namespace assets::sound

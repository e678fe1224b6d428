// A tune or an effect, read from the notation that art/README.md describes. Times are in seconds.
#pragma once

#include "assets/Support.h"

namespace assets::sound {

/// The widest slide, in semitones.
constexpr int MaxSlide = 24;

struct Note {
    double start;
    double end;
    int key;
    int velocity;
    int slide; ///< Semitones travelled by the end.
};

struct Voice {
    std::string name;
    bool drums = false;
    int program = 0;  ///< General MIDI, from 0.
    double level = 0; ///< Its loudness in the mix, in dB.
    double pan = 0;   ///< From -1, left, to 1.
    std::vector<Note> notes;
};

struct Score {
    double seconds = 0;
    double reverb = 0.3;
    std::vector<Voice> voices;
};

/// Throws a SourceError that names the file and the line.
Score parseScore(const Path& file, const std::string& text);

} // namespace assets::sound

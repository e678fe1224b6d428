/*
 * Checks which notes parseScore makes of a small tune and which message it refuses malformed ones
 * with. The first test flattens each voice to text and compares it whole, so times, keys and order
 * are checked together. The second compares only the start of each message.
 */
#include "assets/sound/Score.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace assets::sound {
namespace {

/// Each note as "start-end:key".
std::string describe(const Voice& voice) {
    // Each note leaves a space behind it, so expected texts end in one.
    std::string text;
    for (const Note& note : voice.notes)
        text += fmt::format("{:g}-{:g}:{} ", note.start, note.end, note.key);
    return text;
}

TEST(Score, StepsShareTheirBarAndShortVoicesRepeatOverTheChords) {
    const Score score = parseScore("tune.score", "tempo 60  beats 4\n"
                                                 "chords\n| C | Am G7\n"
                                                 "voice lead 1\n| c4 . bb4+f#5 - | - g4>d4!\n"
                                                 "voice backing 1 from e3\n| 3 *\n");
    EXPECT_EQ(score.seconds, 8);
    // At tempo 60 a bar lasts 4 s, so its steps take 1 s when there are four and 2 s when there
    // are two. The chord starts at 2, is held to 6 and ends at 5.8, a tenth of its last step
    // early.
    EXPECT_EQ(describe(score.voices.at(0)), "0-0.9:60 2-5.8:70 2-5.8:78 6-7.8:67 ");
    EXPECT_EQ(score.voices[0].notes.back().slide, -5);
    EXPECT_GT(score.voices[0].notes.back().velocity, score.voices[0].notes.front().velocity);
    // The star puts each chord tone on its lowest key from e3 (52) up: G7 gives 55, 59, 62 and 53.
    EXPECT_EQ(describe(score.voices.at(1)),
              "0-1.8:64 2-3.8:60 2-3.8:52 2-3.8:55 4-5.8:60 6-7.8:55 6-7.8:59 6-7.8:62 6-7.8:53 ");
}

TEST(Score, AFaultNamesItsFileAndLine) {
    // Blank and comment lines count, and a voice that doesn't fit is reported at its heading.
    const std::pair<const char*, const char*> cases[] = {
        {"# slow\ntempo 0", "tune.score:2: '0' is not a number"},
        {"| c4", "tune.score:1: bars need a voice"},
        {"voice a 1\n| c4\n\n| h4", "tune.score:4: 'h4' is not a note"},
        {"voice a 1\n| . -", "tune.score:2: '-' has no note"},
        {"voice a 1\n| 5", "tune.score:2: '5' needs chords"},
        {"voice a 1\n| c2>c6", "tune.score:2: 'c2>c6' slides more"},
        {"voice a 1\n| c4 | c4 | c4\nvoice b drums\n| kick | .", "tune.score:3: 2 bars do not repeat into 3"},
        {"chords\n| C | F\nvoice a 1\n| *", "tune.score:1: the chords do not fill"},
        {"tempo 90", "tune.score: has no bars"},
    };
    for (const auto& [text, fault] : cases) {
        try {
            parseScore("tune.score", text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const SourceError& error) {
            EXPECT_TRUE(std::string_view(error.what()).starts_with(fault)) << error.what();
        }
    }
}

} // namespace
} // namespace assets::sound

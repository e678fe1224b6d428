/*
 * A score is read in two passes. The first goes line by line and gathers settings, voices and
 * chords; the second turns each voice's steps into timed notes, once the length of the piece and
 * all chords are known. Settings and chords may therefore stand below the voices that use them.
 * Short voices and chord sequences repeat to fill the piece, and must do so a whole number of
 * times. Faults carry the file and line they come from, even those found in the second pass.
 */
#include "assets/sound/Score.h"

#include "assets/sound/Pitch.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <sstream>

namespace assets::sound {
namespace {

using Words = std::vector<std::string>;

constexpr int Soft = 68, Plain = 92, Accented = 114;

/// The share of its last step for which a note is held, so that repeated notes speak.
constexpr double Articulation = 0.9;

// The line is kept because notes are interpreted only after the whole text has been read.
struct Bar {
    int line;
    Words steps;
};

/// A voice as it is written, before its bars are repeated and its chords looked up.
struct Staff {
    Voice voice;
    int line;
    int lowest = noteKey("c4");
    std::vector<Bar> bars = {};
};

// Throws without a place; atLine() adds the file and line around it.
template <class... Args>
void require(bool condition, fmt::format_string<Args...> fault, Args&&... args) {
    if (!condition)
        throw std::runtime_error(fmt::format(fault, std::forward<Args>(args)...));
}

// Empty pieces are dropped, so extra spaces and the text before a leading separator add no words.
Words split(const std::string& text, char separator) {
    Words words;
    std::istringstream in(text);
    for (std::string word; std::getline(in, word, separator);)
        if (!word.empty())
            words.push_back(word);
    return words;
}

template <class Number>
Number number(const std::string& word, Number least, Number most) {
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Parsing stops at the first character that does not fit, so the end must be the string's
    // terminator: "4.5" is refused as a whole number. Not-a-number fails both comparisons.
    require(error == std::errc() && *end == '\0' && value >= least && value <= most,
            "'{}' is not a number from {} to {}", word, least, most);
    return value;
}

class Reader {
public:
    explicit Reader(const Path& file) : file(file) {}

    Score read(const std::string& text) {
        std::istringstream in(text);
        int line = 0;
        for (std::string content; std::getline(in, content);)
            atLine(++line, [&] { readLine(line, content); });

        // The longest voice sets the length of the piece. Chords do not count, so a score with
        // chords alone has no bars.
        for (const Staff& staff : staves)
            barCount = std::max(barCount, staff.bars.size());
        if (barCount == 0)
            throw SourceError(file, "has no bars");
        atLine(chordsLine, [&] { require(chords.empty() || fillsPiece(chords), "the chords do not fill the piece"); });
        score.seconds = barCount * barSeconds();
        for (const Staff& staff : staves)
            score.voices.push_back(perform(staff));
        return score;
    }

private:
    void atLine(int line, const std::function<void()>& work) const {
        blaming(fmt::format("{}:{}", file.string(), line), work);
    }

    // Four beats at a tempo of 120 last 4 * 60 / 120 = 2 seconds.
    double barSeconds() const { return beats * 60 / tempo; }
    // The test for empty comes first, as it keeps the remainder from dividing by zero.
    bool fillsPiece(const auto& bars) const { return !bars.empty() && barCount % bars.size() == 0; }

    void readLine(int line, const std::string& content) {
        const Words words = split(content, ' ');
        if (words.empty() || words[0].starts_with('#'))
            return;
        if (words[0].starts_with('|'))
            readBars(line, content);
        else if (words[0] == "voice")
            readVoice(line, words);
        else if (words == Words{"chords"})
            chordsLine = line;
        else
            readSettings(words);
    }

    void readSettings(const Words& words) {
        forEachPair(words, 0, [&](const std::string& name, const std::string& value) {
            if (name == "tempo")
                tempo = number(value, 20., 600.);
            else if (name == "beats")
                beats = number(value, 1, 16);
            else if (name == "reverb")
                score.reverb = number(value, 0., 1.);
            else
                require(false, "'{}' is not a setting", name);
        });
    }

    void readVoice(int line, const Words& words) {
        require(words.size() >= 3, "a voice needs a name and an instrument");
        Staff& staff = staves.emplace_back(Staff{.voice = {}, .line = line});
        staff.voice.name = words[1];
        staff.voice.drums = words[2] == "drums";
        // Written from 1 to 128 but kept from 0 to 127; drums take no number.
        staff.voice.program = staff.voice.drums ? 0 : number(words[2], 1, 128) - 1;
        forEachPair(words, 3, [&](const std::string& name, const std::string& value) {
            if (name == "level")
                staff.voice.level = number(value, -40., 0.);
            else if (name == "pan")
                staff.voice.pan = number(value, -1., 1.);
            else if (name == "from")
                staff.lowest = noteKey(value);
            else
                require(false, "'{}' is not a setting of a voice", name);
        });
    }

    static void forEachPair(const Words& words, std::size_t first, const auto& take) {
        for (std::size_t index = first; index < words.size(); index += 2) {
            require(index + 1 < words.size(), "'{}' needs a value", words[index]);
            take(words[index], words[index + 1]);
        }
    }

    /// Bars belong to the latest heading, be it a voice or the chords.
    void readBars(int line, const std::string& content) {
        const bool forVoice = !staves.empty() && staves.back().line > chordsLine;
        require(forVoice || chordsLine > 0, "bars need a voice or 'chords' above them");
        for (const std::string& bar : split(content, '|')) {
            const Words steps = split(bar, ' ');
            // Blank text between separators is no bar, so a silent bar has to be written with a
            // rest.
            if (steps.empty())
                continue;
            // Chord names are parsed here at once, but a voice's steps are only stored, since the
            // chords they refer to may come later.
            if (forVoice)
                staves.back().bars.push_back({line, steps});
            else
                chords.emplace_back(steps.begin(), steps.end());
        }
    }

    Voice perform(const Staff& staff) const {
        // Two bars play four times in a piece of eight, while three are refused.
        atLine(staff.line,
               [&] { require(fillsPiece(staff.bars), "{} bars do not repeat into {}", staff.bars.size(), barCount); });
        Voice voice = staff.voice;
        // Lives across bars, so that a "-" opening a bar holds the last notes of the bar before.
        std::size_t sounding = 0; // The first of the notes that a "-" would hold.
        for (std::size_t index = 0; index < barCount; ++index) {
            const Bar& bar = staff.bars[index % staff.bars.size()];
            atLine(bar.line, [&] { performBar(staff, bar.steps, index, voice.notes, sounding); });
        }
        return voice;
    }

    void performBar(const Staff& staff, const Words& steps, std::size_t bar, std::vector<Note>& notes,
                    std::size_t& sounding) const {
        // Each bar divides its time evenly by its own number of steps, so neighbouring bars may
        // have different rhythms.
        const double stepSeconds = barSeconds() / steps.size();
        for (std::size_t step = 0; step < steps.size(); ++step) {
            const double start = bar * barSeconds() + step * stepSeconds;
            if (steps[step] == "-")
                require(sounding < notes.size(), "'-' has no note to hold");
            else
                sounding = notes.size();
            if (steps[step] != "-" && steps[step] != ".")
                for (const std::string& word : split(steps[step], '+'))
                    strike(staff, word, start, chordAt(bar, step, steps.size()), notes);
            // Every step sets the end anew: with steps of 0.5 seconds, "c4 -" first ends at 0.45
            // and then at 0.95. After a rest the loop has nothing to visit.
            for (std::size_t held = sounding; held < notes.size(); ++held)
                notes[held].end = start + stepSeconds * Articulation;
        }
    }

    const Chord* chordAt(std::size_t bar, std::size_t step, std::size_t stepCount) const {
        if (chords.empty())
            return nullptr;
        const std::vector<Chord>& changes = chords[bar % chords.size()];
        // Shares the steps evenly among the bar's chords: with two chords and eight steps, step 3
        // gives 6 / 8 = 0 and step 4 gives 8 / 8 = 1. The index stays in range because step is
        // below stepCount.
        return &changes[step * changes.size() / stepCount];
    }

    static void strike(const Staff& staff, std::string word, double start, const Chord* chord,
                       std::vector<Note>& notes) {
        // The mark belongs to one word, after any split at "+": "c4+e4!" accents just e4. It is
        // removed before the name is looked up.
        const int velocity = word.ends_with('!') ? Accented : word.ends_with('?') ? Soft : Plain;
        if (velocity != Plain)
            word.pop_back();
        // Notes start with no length; performBar() sets their end straight after.
        const auto add = [&](int key, int slide = 0) { notes.push_back({start, start, key, velocity, slide}); };

        if (staff.voice.drums) {
            add(drumKey(word));
        } else if (word == "*" || std::isdigit(static_cast<unsigned char>(word[0]))) {
            // Notes begin with a letter, so a leading digit can only mean a degree of the current
            // chord.
            require(chord, "'{}' needs chords", word);
            for (const int key :
                 word == "*" ? chord->voicing(staff.lowest) : std::vector{chord->degreeKey(word, staff.lowest)})
                add(key);
        } else {
            const std::size_t arrow = word.find('>');
            const int key = noteKey(word.substr(0, arrow));
            // "c4>e4" starts at key 60 and slides by 64 - 60 = 4; without an arrow the whole word
            // is the note and the slide is 0.
            const int slide = arrow == word.npos ? 0 : noteKey(word.substr(arrow + 1)) - key;
            require(std::abs(slide) <= MaxSlide, "'{}' slides more than {} semitones", word, MaxSlide);
            add(key, slide);
        }
    }

    Path file;
    Score score;
    double tempo = 120;
    int beats = 4;
    std::vector<Staff> staves;
    std::vector<std::vector<Chord>> chords; ///< By bar.
    int chordsLine = 0;
    // Set once all lines are read; fillsPiece() and perform() depend on it.
    std::size_t barCount = 0;
};

} // namespace

Score parseScore(const Path& file, const std::string& text) {
    return Reader(file).read(text);
}

} // namespace assets::sound

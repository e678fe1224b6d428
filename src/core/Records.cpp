/*
 * Turns the saved records into comma-terminated decimal text and back. `format` hands a copy of
 * the record to `write`, whose Writer appends the numbers; `parse` goes through `read`, whose
 * Reader takes them off the front of the text. Both run the same `fields` function, so adding or
 * reordering a call there changes the text for both directions at once. The first failed check
 * sticks in the Reader: the walk still runs to its end, and then the record is refused as a whole.
 */
#include "core/Records.h"

#include <algorithm>
#include <charconv>

// Each format is written down once, as a `fields` function that either a Reader or a Writer walks through.

namespace {

// Far above anything a match can reach, and low enough that no sum of points overflows.
constexpr int MAX_SCORE = 1'000'000'000;
constexpr int MAX_MULTIPLIER = 10'000;
// In seconds. The text carries hundredths, so 3000 is the largest delay that parses.
constexpr float MAX_DELAY = 30;

// Offers the same calls as Reader but checks nothing. A record with a value out of range still
// gives text, which `parse` then refuses.
class Writer {
public:
    // Enums and bools go through int, so true becomes "1,". The defaulted parameters let calls
    // with and without limits land here.
    template <class T>
    void field(T value, T = {}, T = {}) {
        text += std::to_string(static_cast<int>(value)) + ',';
    }
    void constant(int value) { field(value); }
    void require(bool) {}

    /// The nudge keeps 0.7, which no float holds exactly, from being cut to 69.
    void hundredths(float value, float) { field(static_cast<int>(value * 100 + 0.001f)); }

    std::string text;
};

// Once `sound` is false no call takes more text, and each later number reads as 0.
class Reader {
public:
    explicit Reader(std::string_view text) : rest(text) {}

    // Accepts any int. For a bool, every number but 0 is true, so "5," reads as true and is
    // written back as "1,".
    template <class T>
    void field(T& value) {
        value = static_cast<T>(next());
    }

    template <class T>
    void field(T& value, T least, T most) {
        const int number = next();
        require(number >= static_cast<int>(least) && number <= static_cast<int>(most));
        // A refused number is replaced by the lower limit, so the field stays in range while the
        // walk goes on.
        value = sound ? static_cast<T>(number) : least;
    }

    void constant(int value) { require(next() == value); }
    void require(bool condition) { sound = sound && condition; }

    // "70," gives 0.7. With a limit of 30, "3001," gives 30.01 and is refused.
    void hundredths(float& value, float most) {
        value = static_cast<float>(next()) / 100;
        require(value >= 0 && value <= most);
    }

    // Text left over after the last field also counts as failure.
    bool succeeded() const { return sound && rest.empty(); }

private:
    int next() {
        const auto comma = rest.find(',');
        require(comma != std::string_view::npos);
        // Must come before the parsing: without a comma, `comma` is npos, which marks no end for
        // the number.
        if (!sound)
            return 0;
        int number = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + comma, number);
        // The digits must fill the field up to the comma. "12x,", " 12,", "+12," and an empty
        // field fail, as does a number too large for int.
        require(error == std::errc{} && end == rest.data() + comma);
        rest.remove_prefix(comma + 1);
        return number;
    }

    std::string_view rest;
    bool sound = true;
};

// The list gives the order in the text: a default record is "0,0,0,1,1,0,".
void fields(auto& io, SystemRecord& record) {
    for (int* value :
         {&record.reserved, &record.autoLogin, &record.onlineRank, &record.sound, &record.effects, &record.coinsSaved})
        io.field(*value);
}

void fields(auto& io, InitialSettingsRecord& record) {
    for (int* value : {&record.world, &record.character1, &record.character2})
        io.field(*value);
}

void fields(auto& io, SavedPlayerRecord& record) {
    io.field(record.score, 0, MAX_SCORE);
    io.field(record.multiplier, 0, MAX_MULTIPLIER);
    io.field(record.squares, 0, SQUARE_COUNT);
    // UNVEIL (9) is the highest kind accepted, so a slot that holds PLACEHOLDER (11) doesn't
    // parse.
    for (POWER_UP& kind : record.slots)
        io.field(kind, POWER_UP::NONE, POWER_UP::UNVEIL);
    io.field(record.unveil);
}

void fields(auto& io, SavedSquare& square) {
    for (int& order : square.orders)
        io.field(order, 0, 4);
    // PREFILL (4) is the upper limit because TURN_CHANGE (5) is a turn value and can't own a side.
    for (PLAYER_TYPE& owner : square.owners)
        io.field(owner, PLAYER_TYPE::NONE, PLAYER_TYPE::PREFILL);
    io.field(square.hidden, POWER_UP::NONE, POWER_UP::CROSS_STEAL);
    // The range above still lets 1 to 3 through. This refuses them, so a square hides nothing or a
    // kind from CLOSE (4) to CROSS_STEAL (8).
    io.require(square.hidden == POWER_UP::NONE || square.hidden >= POWER_UP::CLOSE);
}

void fields(auto& io, SavedMarker& marker) {
    io.field(marker.visible);
    for (int& channel : marker.color)
        io.field(channel);
    io.field(marker.side, SIDE::NONE, SIDE::BOTTOM);
    // Row before column, the reverse of the dots and of the online moves.
    io.field(marker.square.row);
    io.field(marker.square.column);
    io.field(marker.x);
    io.field(marker.y);
    // An invisible marker may keep its defaults, no side and cell (-1, -1). A visible one needs a
    // side and a square on the board.
    io.require(!marker.visible || (marker.side != SIDE::NONE && isOnBoard(marker.square)));
}

void fields(auto& io, SavedBoardRecord& record) {
    io.field(record.difficulty, Difficulty::Hard, Difficulty::Easy);
    io.field(record.mode, GameMode::Cpu, GameMode::Online);
    io.field(record.turn, PLAYER_TYPE::PLAYER_1, PLAYER_TYPE::CPU);
    // Player 2 has no turn against the CPU, and the CPU has none in the other modes: mode 1 with
    // turn 2 is refused, and so is mode 2 with turn 3.
    io.require(record.turn != (record.mode == GameMode::Cpu ? PLAYER_TYPE::PLAYER_2 : PLAYER_TYPE::CPU));
    // The cells of the dots are fixed, yet they are part of the text. On reading, each number must
    // match, so text with another dot layout is refused.
    for (int dot = 0; dot < DOT_COUNT; ++dot) {
        io.constant(dotCell(dot).column);
        io.constant(dotCell(dot).row);
    }
    for (SavedSquare& square : record.squares)
        fields(io, square);
    io.require(!std::ranges::all_of(record.squares, &SavedSquare::isClosed));
    fields(io, record.marker);
}

void fields(auto& io, OnlineMoveRecord& move) {
    io.field(move.square.column, 0, BOARD_COLUMNS - 1);
    io.field(move.square.row, 0, BOARD_ROWS - 1);
    for (bool* armed : {&move.closeArmed, &move.stealArmed, &move.bombArmed, &move.crossStealArmed,
                        &move.crossBombArmed, &move.extraArmed})
        io.field(*armed);
    // The lower limit is NO_DOT (-1), which lets a move go without a dot.
    io.field(move.dot, OnlineMoveRecord::NO_DOT, DOT_COUNT - 1);
    io.field(move.multiplier1, 0, MAX_MULTIPLIER);
    io.field(move.multiplier2, 0, MAX_MULTIPLIER);
    io.field(move.direction, Direction::None, Direction::Down);
    io.hundredths(move.delay, MAX_DELAY);
}

void fields(auto& io, LastMovesRecord& record) {
    // When writing, this is the true size and the resize changes nothing. When reading, it becomes
    // a number from 0 to 256, or 0 after a failure, so bad text can't demand a huge vector.
    int count = static_cast<int>(record.moves.size());
    io.field(count, 0, MAX_MOVE_RECORDS);
    record.moves.resize(count);
    for (OnlineMoveRecord& move : record.moves)
        fields(io, move);
}

template <class Record>
std::optional<Record> read(std::string_view text) {
    Reader reader(text);
    Record record;
    fields(reader, record);
    return reader.succeeded() ? std::optional(record) : std::nullopt;
}

// Takes a copy because `fields` needs a mutable reference, while `format` is const.
std::string write(auto record) {
    Writer writer;
    fields(writer, record);
    return writer.text;
}

} // namespace

std::optional<SystemRecord> SystemRecord::parse(std::string_view text) {
    return read<SystemRecord>(text);
}

std::string SystemRecord::format() const {
    return write(*this);
}

std::optional<InitialSettingsRecord> InitialSettingsRecord::parse(std::string_view text) {
    return read<InitialSettingsRecord>(text);
}

std::string InitialSettingsRecord::format() const {
    return write(*this);
}

std::optional<SavedPlayerRecord> SavedPlayerRecord::parse(std::string_view text) {
    return read<SavedPlayerRecord>(text);
}

std::string SavedPlayerRecord::format() const {
    return write(*this);
}

std::optional<SavedBoardRecord> SavedBoardRecord::parse(std::string_view text) {
    return read<SavedBoardRecord>(text);
}

std::string SavedBoardRecord::format() const {
    return write(*this);
}

std::optional<LastMovesRecord> LastMovesRecord::parse(std::string_view text) {
    return read<LastMovesRecord>(text);
}

std::string LastMovesRecord::format() const {
    return write(*this);
}

// Order and owner are range-checked separately, so a text can hold one without the other. Such a
// side counts as undrawn.
bool SavedSquare::isDrawn(SIDE side) const {
    return orders[sideIndex(side)] != 0 && owners[sideIndex(side)] != PLAYER_TYPE::NONE;
}

bool SavedSquare::isClosed() const {
    return std::ranges::all_of(ALL_SIDES, [this](SIDE side) { return isDrawn(side); });
}

// The board must also carry the requested mode. `lastMoves` is parsed for an online match only; in
// other modes its content doesn't matter.
bool MatchTexts::isPlayable(GameMode mode) const {
    const auto position = SavedBoardRecord::parse(board);
    return position && position->mode == mode && InitialSettingsRecord::parse(settings) &&
           SavedPlayerRecord::parse(player1) && SavedPlayerRecord::parse(player2) &&
           (mode != GameMode::Online || LastMovesRecord::parse(lastMoves));
}

/*
 * Guards the comma-separated texts that hold a match: its board, players, settings and last moves.
 * The tests check that fields stand at fixed places, that parsing and formatting undo each other,
 * and that one damaged field makes the whole match unplayable. Sample matches come from Position,
 * and withField() then damages one numbered field at a time.
 */
#include "core/Records.h"
#include "support/Position.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

/// Fields count from 1.
std::string withField(std::string text, int field, const std::string& value) {
    // Skips one comma for each field before the wanted one, so field 1 starts at 0. The field must
    // exist: a failed search gives npos, and adding 1 wraps round to the start of the text.
    std::size_t start = 0;
    while (--field > 0)
        start = text.find(',', start) + 1;
    // The closing comma stays, so a value such as "0,0" adds a field.
    return text.replace(start, text.find(',', start) - start, value);
}

TEST(Records, BoardFieldsStandWhereOtherDevicesExpectThem) {
    Position position;
    position.against(Difficulty::Medium, PLAYER_TYPE::CPU).hide({0, 0}, POWER_UP::BOMB).draw({{0, 0}, SIDE::TOP});
    // The marker's numbers differ from one another so that exchanged fields show up.
    position.board.marker = {true, {1, 2, 3}, SIDE::BOTTOM, {5, 8}, 120, -7};
    const std::string text = position.board.format();

    // Every field ends in a comma, the last one too, so this is the number of fields.
    EXPECT_EQ(std::ranges::count(text, ','), 638);
    EXPECT_TRUE(text.starts_with("1,1,3,0,0,0,1,0,2,"));
    EXPECT_NE(text.find("6,8,6,9,0,0,1,0,0,0,4,0,6,"), text.npos);
    // The marker's square {5, 8} is written in reverse, as 8,5.
    EXPECT_TRUE(text.ends_with(",1,1,2,3,4,8,5,120,-7,"));
    EXPECT_EQ(SavedBoardRecord::parse(text).value().format(), text);
}

TEST(Records, MovesKeepTheirFieldOrderAndDelay) {
    const OnlineMoveRecord move{.square = {2, 7},
                                .stealArmed = true,
                                .extraArmed = true,
                                .dot = 69,
                                .direction = Direction::Up,
                                .multiplier1 = 5,
                                .multiplier2 = 0};
    const std::string text = LastMovesRecord{{move}}.format();
    // After the count of 1 comes the move, with the direction behind both multipliers. The delay
    // is in hundredths: the 70 at the end is the default of a move that sets none and reads back
    // as 0.7.
    EXPECT_EQ(text, "1,2,7,0,1,0,0,0,1,69,5,0,3,70,");
    EXPECT_FLOAT_EQ(LastMovesRecord::parse(text).value().moves.at(0).delay, 0.7f);
    // A count of zero is a valid, empty list and not damage.
    EXPECT_TRUE(LastMovesRecord::parse("0,").value().moves.empty());
}

TEST(Records, AnyDamageSpoilsTheWholeMatch) {
    MatchTexts sound = Position{.board = {.mode = GameMode::Online}}.texts();
    sound.lastMoves = "1,0,0,0,0,0,0,0,0,5,0,0,2,70,";
    // The undamaged match has to pass first, or the refusals below would prove nothing.
    ASSERT_TRUE(sound.isPlayable(GameMode::Online));
    // The same texts are refused for the other mode.
    EXPECT_FALSE(sound.isPlayable(GameMode::Local));

    constexpr auto BOARD = &MatchTexts::board, PLAYER = &MatchTexts::player2, MOVES = &MatchTexts::lastMoves;
    // Some values are wrong only in context: a move count of 2 promises a move that is not there,
    // and "0,0" makes the board one field too long. 4294967346 is 50 more than two to the 32nd, so
    // wrapping would turn it into a plausible 50.
    const struct {
        std::string MatchTexts::*record;
        int field;
        const char* value;
    } damages[] = {{BOARD, 1, "3"},   {BOARD, 3, "5"},   {BOARD, 3, "3"},           {BOARD, 3, "0"},
                   {BOARD, 4, "9"},   {BOARD, 144, "5"}, {BOARD, 148, "5"},         {BOARD, 152, "9"},
                   {BOARD, 152, "2"}, {BOARD, 630, "1"}, {BOARD, 638, "0,0"},       {PLAYER, 1, "-1"},
                   {PLAYER, 1, "5x"}, {PLAYER, 1, ""},   {PLAYER, 1, "4294967346"}, {PLAYER, 2, "2000000000"},
                   {PLAYER, 4, "10"}, {MOVES, 1, "2"},   {MOVES, 1, "-1"},          {MOVES, 1, "2000000000"},
                   {MOVES, 2, "6"},   {MOVES, 3, "9"},   {MOVES, 10, "70"},         {MOVES, 10, "-2"},
                   {MOVES, 13, "5"},  {MOVES, 14, "-1"}, {MOVES, 14, "999999"},     {&MatchTexts::settings, 2, "a"}};
    for (const auto& [record, field, value] : damages) {
        // A fresh copy for each row keeps the damages from adding up.
        MatchTexts damaged = sound;
        damaged.*record = withField(sound.*record, field, value);
        EXPECT_FALSE(damaged.isPlayable(GameMode::Online)) << "field " << field << " = " << value;
    }
    // Cuts the board at each length, from nothing to all but the last comma; no shortened text may
    // parse.
    for (std::size_t length = 0; length < sound.board.size(); ++length)
        ASSERT_FALSE(SavedBoardRecord::parse(sound.board.substr(0, length)));
}

TEST(Records, AFullBoardIsNoPositionToResume) {
    // Nine rows without a gap leave no square open, so there is no game to go on with.
    const std::string_view row = "rrrbbb";
    EXPECT_FALSE(Position::of({row, row, row, row, row, row, row, row, row}).texts().isPlayable(GameMode::Local));
}

} // namespace

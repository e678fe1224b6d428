#pragma once

#include "core/Grid.h"
#include "core/Types.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The saved records: decimal integers, each followed by a comma. The same texts travel between two devices in an
// online match, so `parse` trusts nothing: it gives a record only when the whole text is well formed and in range.

inline constexpr int SLOT_COUNT = 3;
inline constexpr int MAX_MOVE_RECORDS = 256;

struct SystemRecord {
    int reserved = 0;
    int autoLogin = 0;
    int onlineRank = 0;
    int sound = 1;
    int effects = 1;
    int coinsSaved = 0;

    static std::optional<SystemRecord> parse(std::string_view text);
    std::string format() const;
};

/// Any value is safe here: an unknown world or character has a default picture.
struct InitialSettingsRecord {
    int world = 0;
    int character1 = 0;
    int character2 = 1;

    static std::optional<InitialSettingsRecord> parse(std::string_view text);
    std::string format() const;
};

struct SavedPlayerRecord {
    int score = 0;
    int multiplier = 0;
    int squares = 0;
    std::array<POWER_UP, SLOT_COUNT> slots{};
    bool unveil = false;

    static std::optional<SavedPlayerRecord> parse(std::string_view text);
    std::string format() const;
};

struct SavedSquare {
    std::array<int, 4> orders{};         ///< By `sideIndex`: 1 to 4 as the sides were drawn, 0 while undrawn.
    std::array<PLAYER_TYPE, 4> owners{}; ///< By `sideIndex`.
    POWER_UP hidden = POWER_UP::NONE;

    bool isDrawn(SIDE side) const;
    bool isClosed() const;
};

/// The blinking marker on the last line drawn. Its colour and position are stored but never used.
struct SavedMarker {
    bool visible = false;
    std::array<int, 3> color{255, 255, 255};
    SIDE side = SIDE::NONE;
    Cell square{-1, -1};
    int x = 0;
    int y = 0;
};

/// A position that can be played on: its turn is one that its mode has, and a square is still open.
struct SavedBoardRecord {
    Difficulty difficulty = Difficulty::Hard;
    GameMode mode = GameMode::Local;
    PLAYER_TYPE turn = PLAYER_TYPE::PLAYER_1;
    std::array<SavedSquare, SQUARE_COUNT> squares{};
    SavedMarker marker;

    static std::optional<SavedBoardRecord> parse(std::string_view text);
    std::string format() const;
};

/// One move of an online turn: a line from a dot, or a power-up applied to a square.
struct OnlineMoveRecord {
    static constexpr int NO_DOT = -1;

    Cell square;
    bool closeArmed = false;
    bool stealArmed = false;
    bool bombArmed = false;
    bool crossStealArmed = false;
    bool crossBombArmed = false;
    bool extraArmed = false;
    int dot = NO_DOT;
    Direction direction = Direction::None;
    int multiplier1 = 1;
    int multiplier2 = 1;
    float delay = 0.7f; ///< Seconds that the replay lingers on this move.
};

struct LastMovesRecord {
    std::vector<OnlineMoveRecord> moves;

    static std::optional<LastMovesRecord> parse(std::string_view text);
    std::string format() const;
};

/// The texts of one saved match. Only an online match has moves.
struct MatchTexts {
    std::string settings;
    std::string player1;
    std::string player2;
    std::string board;
    std::string lastMoves;

    /// Whether every text is a sound record of a match in that mode.
    bool isPlayable(GameMode mode) const;
};

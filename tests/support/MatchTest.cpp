/*
 * Brings a match to a chosen state and plays it through the game's own touch input. Positions go
 * in as saved records under keys for their mode, and opening the scene then picks them up. Checks
 * read the live scene through match(), which throws when there is none.
 */
#include "support/MatchTest.h"

#include "match/SquareObject.h"

void MatchTest::ensureLaunched() {
    if (!game)
        launchToMenu().set("TUTORIAL", false);
}

void MatchTest::resume(const Position& position) {
    ensureLaunched();
    const std::string suffix = position.board.mode == GameMode::Cpu ? "_AI" : "_LOCAL_MULTI";
    const MatchTexts texts = position.texts();
    // A failed assertion returns from this function only, so the calling test goes on without the
    // position.
    ASSERT_TRUE(texts.isPlayable(position.board.mode));
    game->set("SETTINGS" + suffix, texts.settings);
    game->set("GAME_SAVED_PLAYERS_1" + suffix, texts.player1);
    game->set("GAME_SAVED_PLAYERS_2" + suffix, texts.player2);
    game->set("BOARD" + suffix, texts.board);
    game->set("GAME_SAVED" + suffix, true);
    open(position.board.mode);
}

void MatchTest::open(GameMode mode) {
    ensureLaunched();
    DataCache::GAME_MODE = mode;
    replaceScene(GameScene::scene());
    game->step();
}

void MatchTest::exitToMenu() {
    game->back();
    game->wait(1);
    game->back();
    game->waitForScreen("MainScene");
}

GameScene& MatchTest::match() const {
    if (!isInMatch())
        throw std::runtime_error("no match is running");
    return *DataCache::getGameScene();
}

bool MatchTest::takesInput() const {
    const PLAYER_TYPE turn = match().getTurn();
    return match().getState() == GameScene::State::Playing && getActualOwner(turn) == turn;
}

bool MatchTest::isDrawn(SquareSide line) const {
    return match().squareAt(line.square)->hasSide(line.side);
}

std::string MatchTest::fingerprint() const {
    SavedBoardRecord board = match().boardRecord();
    // The marker is left out, so boards that differ in nothing else compare equal.
    board.marker = {};
    return match().player1.record().format() + ' ' + match().player2.record().format() + ' ' + board.format();
}

void MatchTest::draw(SquareSide line) {
    const bool upright = line.side == SIDE::LEFT || line.side == SIDE::RIGHT;
    // The dot is the line's upper or left end. The right side of square (2, 3) starts at dot (3,
    // 3) and runs down, its bottom side starts at dot (2, 4) and runs right.
    const Cell dot = line.square + Cell{line.side == SIDE::RIGHT, line.side == SIDE::BOTTOM};
    game->drawLine(dot.column, dot.row, !upright, upright);
}

void MatchTest::pressSlot(int slot) {
    const Shown panel = game->find("CartelItems.png");
    // Slot 1 is in the middle of the panel, and its neighbours are 49 points to either side, or
    // 34.3 on a small device.
    game->tap(panel.at + Vec2{49 * (slot - 1), -7} * (isSmallDevice() ? 0.7f : 1));
}

void MatchTest::apply(int slot, Cell square) {
    pressSlot(slot);
    game->tap(game->squareAt(square.column, square.row));
}

// Needs at least one undrawn line, as the choice below would otherwise be made from an empty list.
void MatchTest::playSomething(Random& dice) {
    std::vector<SquareSide> lines;
    std::vector<SquareSide> closing;
    for (int index = 0; index < SQUARE_COUNT; ++index)
        for (SIDE side : ALL_SIDES)
            if (const SquareSide line{squareCell(index), side}; !isDrawn(line))
                (match().squareAt(line.square)->getNumSidesCompletes() == 3 ? closing : lines).push_back(line);
    // With both kinds at hand, 7 of 8 throws take a closing line. The dice are thrown only then,
    // so adding a throw would change every later move of the same seed.
    const auto& choice = lines.empty() || (!closing.empty() && dice.below(8) > 0) ? closing : lines;
    const SquareSide line = choice[dice.below(static_cast<int>(choice.size()))];

    if (dice.below(12) == 0) {
        const int slot = dice.below(SLOT_COUNT);
        const POWER_UP kind =
            (match().getTurn() == PLAYER_TYPE::PLAYER_1 ? match().player1 : match().player2).kindIn(slot);
        if (kind == POWER_UP::CLOSE)
            return apply(slot, line.square);
        if (isBomb(kind) || isTurnAround(kind))
            return apply(slot, randomSquare(dice));
        // Other kinds are only pressed, and the turn still goes on to draw a line.
        pressSlot(slot);
    }
    draw(line);
}

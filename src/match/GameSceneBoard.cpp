/*
 * Builds the board's nodes, applies drawn edges to the squares, marks the last line, and copies
 * the board to and from a saved record. initializeBoard has to come first, because the other
 * functions dereference the squares and the marker it stores. The last line is held twice, as the
 * marker node and as lastLineSquare with lastLineSide; highlightLastLineAdded and
 * hideLastLineAdded change both together.
 */
#include "match/GameScene.h"
#include "match/Look.h"
#include "match/PointGame.h"
#include "match/SquareObject.h"

void GameScene::initializeBoard() {
    emptySquareBatch = add(make<SpriteBatch>("CuadradoEmpty.png"), MatchZ::SQUARES);
    redSquareBatch = add(make<SpriteBatch>("CuadradoRojo.png"), MatchZ::PIECES);
    blueSquareBatch = add(make<SpriteBatch>("CuadradoAzul.png"), MatchZ::PIECES);
    lineBatch = add(make<SpriteBatch>("Linea.png"), MatchZ::LINES);
    lastLineMarker = add(sprite("Linea.png"), {.hidden = true, .z = MatchZ::MARKER});
    for (ColourBatches* batches : {&redBatches, &blueBatches})
        *batches = {add(make<Node>(), MatchZ::ANIMATED_PIECES), add(make<Node>(), MatchZ::BANNERS)};

    const Vec2 origin = fromCentre(-127.25f, 190.5f);
    Node* dotBatch = add(make<Node>(), MatchZ::DOTS);
    for (int index = 0; index < DOT_COUNT; ++index) {
        const Cell dot = dotCell(index);
        // Rows count downwards while y grows upwards, hence the negated row: dot {2, 1} lies two
        // PITCH right of the origin and one below it, less LIFT.
        dots[index] =
            dotBatch->add(make<PointGame>(dot), {.at = origin + Vec2{dot.column, -dot.row} * PITCH - PointGame::LIFT});
    }
    for (int index = 0; index < SQUARE_COUNT; ++index)
        squares[index] = add(SquareObject::create(*this, squareCell(index), origin), MatchZ::SQUARES);
}

SquareObject* GameScene::squareAt(Cell cell) const {
    return isOnBoard(cell) ? squares[squareIndex(cell)] : nullptr;
}

int GameScene::completedSquares() const {
    return static_cast<int>(std::ranges::count_if(squares, &SquareObject::hasScored));
}

// Handles one half of a line. For a line on the border the other half falls off the board, where
// squareAt gives null and nothing happens, not even the sound.
void GameScene::updateSquare(SquareSide edge) {
    SquareObject* square = squareAt(edge.square);
    if (!square)
        return;
    if (turn != PLAYER_TYPE::PREFILL)
        SoundManager::playFX(FX::DOT_REACHED);
    square->setSide(edge.side, turn);
    square->checkSquare();
}

void GameScene::highlightLastLineAdded(SquareSide edge, Color tint) {
    lastLineSquare = edge.square;
    lastLineSide = edge.side;
    lastLineMarker->visible = true;
    lastLineMarker->opacity = OPAQUE;
    lastLineMarker->position = squareAt(edge.square)->getPositionLine(edge.side);
    if (edge.side == SIDE::LEFT || edge.side == SIDE::RIGHT)
        lastLineMarker->rotation = 90;
    else if (edge.side == SIDE::TOP || edge.side == SIDE::BOTTOM)
        lastLineMarker->rotation = 0;
    lastLineMarker->color = tint;
    // The blink runs forever, so the previous one must stop before a new one starts, or both would
    // tint the marker.
    lastLineMarker->stopActions();
    lastLineMarker->run(forever(sequence(tintTo(0.4s, {255, 221, 0}), tintTo(0.4s, tint))));
}

void GameScene::hideLastLineAdded() {
    lastLineSquare = {-1, -1};
    lastLineSide = SIDE::NONE;
    lastLineMarker->stopActions();
    lastLineMarker->visible = false;
}

SavedBoardRecord GameScene::boardRecord() const {
    SavedBoardRecord saved{.difficulty = difficulty, .mode = gameMode, .turn = turn};
    std::ranges::transform(squares, saved.squares.begin(), &SquareObject::record);
    const Sprite& marker = *lastLineMarker;
    // The position is cut to whole units, which costs nothing on restoring: restoreBoard works the
    // place out again from square and side, and takes the tint from the turn.
    saved.marker = {.visible = marker.visible,
                    .color = {marker.color.r, marker.color.g, marker.color.b},
                    .x = static_cast<int>(marker.position.x),
                    .y = static_cast<int>(marker.position.y)};
    saved.marker.side = lastLineSide;
    saved.marker.square = lastLineSquare;
    return saved;
}

void GameScene::restoreBoard(const SavedBoardRecord& saved) {
    difficulty = saved.difficulty;
    turn = saved.turn;
    for (int index = 0; index < SQUARE_COUNT; ++index)
        squares[index]->restore(saved.squares[index]);
    // Checked in a second pass, so that no check runs on a half-restored board.
    for (SquareObject* square : squares)
        square->checkSquare();
    if (saved.marker.visible)
        highlightLastLineAdded({saved.marker.square, saved.marker.side}, colorOf(turn));
    else
        hideLastLineAdded();
}

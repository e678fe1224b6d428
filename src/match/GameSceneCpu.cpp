#include "match/GameScene.h"
#include "match/Look.h"
#include "match/SquareObject.h"

namespace {

constexpr int RANDOM_TRIES = 5;
/// A move gives up after this many taps that hold no dot.
constexpr int MOVE_ATTEMPTS = 100;

struct Skill {
    int powerUps;     ///< At most, in one match...
    int powerUpOdds;  ///< ...each tried on one move in this many.
    int blunderOdds;  ///< Overlooks a square that it could close one time in this many; 0 for never...
    int blunderDraw;  ///< ...which is when the draw gives this.
    int carelessness; ///< How many sides a square may have for it to draw there by choice.
};

/// By difficulty.
constexpr std::array<Skill, DIFFICULTY_COUNT> SKILLS{{{3, 2, 0, 0, 0}, {1, 35, 4, 0, 1}, {0, 0, 2, 1, 2}}};

const Skill& skillAt(Difficulty difficulty) {
    return SKILLS[static_cast<int>(difficulty)];
}

/// Where to tap, from a square's centre, and which way to go, to draw one of its sides.
struct Stroke {
    Vec2 tap;
    Direction direction;
};

/// By `sideIndex`.
constexpr std::array<Stroke, 4> STROKES{{{{-20, -20}, Direction::Up},
                                         {{20, -20}, Direction::Up},
                                         {{-20, 20}, Direction::Right},
                                         {{-20, -20}, Direction::Right}}};

SIDE randomOpenSide(const SquareObject& square) {
    std::vector<SIDE> open{SIDE::BOTTOM, SIDE::TOP, SIDE::LEFT, SIDE::RIGHT};
    std::erase_if(open, [&square](SIDE side) { return square.hasSide(side); });
    return open[engine::random().below(static_cast<int>(open.size()))];
}

auto isOpenWithAtMost(int maxSides) {
    return [maxSides](const SquareObject* square) {
        return !square->getIsCompleted() && square->getNumSidesCompletes() <= maxSides;
    };
}

SquareObject* firstSquare(const auto& squares, auto suits) {
    const auto found = std::ranges::find_if(squares, suits);
    return found == squares.end() ? nullptr : *found;
}

SquareObject* luckySquare(const auto& squares, auto suits) {
    for (int i = 0; i < RANDOM_TRIES; ++i) {
        SquareObject* square = squares[squareIndex(randomSquare(engine::random()))];
        if (std::invoke(suits, square))
            return square;
    }
    return nullptr;
}

} // namespace

void GameScene::scheduleCpuMove() {
    schedule(std::exchange(DataCache::DELAY_LAUNCH, USUAL_DELAY), [this] { randomMove(); });
}

void GameScene::randomMove() {
    if (state == State::Over || leaving)
        return;
    if (state == State::Animating)
        return scheduleCpuMove();
    const bool prefill = turn == PLAYER_TYPE::PREFILL;
    if (!prefill && tryCpuPowerUp())
        return;

    for (int attempt = 0; attempt < MOVE_ATTEMPTS; ++attempt) {
        // Neutral lines go on bare squares only and give no square a third side, so they hand nobody a point.
        const SquareObject* square = chooseSquare();
        if (!square || (prefill && square->getNumSidesCompletes() > 0))
            return;
        const SIDE side = randomOpenSide(*square);
        const SquareObject* other = square->neighbour(side);
        if (prefill && other && other->getNumSidesCompletes() > 1)
            return;
        if (playSide(*square, side))
            return;
    }
}

bool GameScene::tryCpuPowerUp() {
    const Skill& skill = skillAt(difficulty);
    if (cpuPowerUpsUsed >= skill.powerUps || engine::random().below(skill.powerUpOdds) != 0)
        return false;
    SquareObject* target = getRandomFullSquare();
    if (!target || target->getOwner() != PLAYER_TYPE::PLAYER_1)
        return false;

    target->powerUpComplete(randomTrap(engine::random()));
    ++cpuPowerUpsUsed;
    cpuMovePending = true;
    showHand(target->position, 0.4s);
    startAnimationState(3s);
    return true;
}

SquareObject* GameScene::chooseSquare() const {
    const Skill& skill = skillAt(difficulty);
    const bool prefill = turn == PLAYER_TYPE::PREFILL;
    if (SquareObject* closable = prefill ? nullptr : getSquareForComplete())
        if (skill.blunderOdds == 0 || engine::random().below(skill.blunderOdds) != skill.blunderDraw)
            return closable;

    for (int maxSides = prefill ? 0 : skill.carelessness; maxSides <= 3; ++maxSides) {
        if (SquareObject* square = getRandomSquare(maxSides))
            return square;
        if (SquareObject* square = searchEmptySquare(maxSides))
            return square;
    }
    return nullptr;
}

void GameScene::randomMoveExterior() {
    for (SIDE side : ALL_SIDES)
        for (const SquareObject* square : squares)
            randomMoveBorder(*square, side);
}

void GameScene::randomMoveBorder(const SquareObject& square, SIDE side) {
    if (!square.neighbour(side))
        playSide(square, side);
}

bool GameScene::playSide(const SquareObject& square, SIDE side) {
    const Stroke& stroke = STROKES[sideIndex(side)];
    touchBegan(square.position + stroke.tap);
    if (!dotHeld())
        return false;
    moveLine(stroke.direction);
    return true;
}

SquareObject* GameScene::getSquareForComplete() const {
    return firstSquare(squares, [](const SquareObject* square) { return square->getNumSidesCompletes() == 3; });
}

SquareObject* GameScene::getRandomSquare(int maxSides) const {
    return luckySquare(squares, isOpenWithAtMost(maxSides));
}

SquareObject* GameScene::searchEmptySquare(int maxSides) const {
    return firstSquare(squares, isOpenWithAtMost(maxSides));
}

SquareObject* GameScene::getRandomFullSquare() const {
    return luckySquare(squares, &SquareObject::getIsCompleted);
}

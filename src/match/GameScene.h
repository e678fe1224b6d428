#pragma once

#include "backend/Json.h"
#include "core/Records.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "match/Player.h"
#include "match/QuakeManager.h"
#include "match/Rules.h"

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChatLayer;
class OptionsLayer;
class ParticleManager;
class PointGame;
class SquareObject;
class TutorialLayer;
class WaitingDataLayer;
struct MatchDocument;
enum class TurnAnswer;

/// The match screen of every game mode. It is one class, with a source file for each topic named below.
///
/// Every wait that a rule depends on runs on the `timeline`, and nothing else does. Playing that one node on
/// therefore settles a position at once, and no animation can change an outcome.
class GameScene : public engine::Layer {
public:
    enum class State {
        SetUp,     ///< The board is being built or restored: nothing scores, sounds or moves.
        Playing,   ///< Input is taken.
        Over,      ///< Final.
        Animating, ///< Input, the CPU and the replay wait for effects and bonuses.
    };

    /// The saved match of the current mode, or a new one. An online match whose records are damaged gives the lobby.
    static engine::Ref<engine::Scene> scene();

    explicit GameScene(bool resumed);
    ~GameScene() override;

    /// For leaving in mid-match: lets everything under way finish at once, then saves the position, or discards the
    /// save if the match is over. An online match lives on the backend and needs no save.
    void saveForExit();
    void showOptions();
    /// The options panel has closed.
    void hideOptions();
    /// Online: asks whether to give up the match.
    void abandonButton();
    /// Online: looks once for the opponent's turn, if the screen is waiting for it.
    void searchOponentDataOnline();
    /// Online: tells the player that a received match failed its checks.
    static void reportDamagedMatch();
    static void leaveForLobby();

    State getState() const { return state; }
    PLAYER_TYPE getTurn() const { return turn; }
    bool takesInput() const;
    /// The player of a side: red for player 1, blue for everybody else.
    Player& playerOf(PLAYER_TYPE side);
    int completedSquares() const;
    /// Online: the moves recorded in this turn, or restored from the opponent's.
    std::size_t moveRecordCount() const { return moveRecords.size(); }
    /// Null off the board.
    SquareObject* squareAt(Cell cell) const;
    SavedBoardRecord boardRecord() const;

    void update(engine::Seconds elapsed) override;
    void draw(engine::Canvas& canvas, const engine::Transform& toWindow, float shownOpacity) const override;
    void onBackKey() override;
    bool onTouchBegan(engine::Vec2 point) override;
    void onTouchMoved(engine::Vec2 point) override;
    void onTouchEnded(engine::Vec2 point) override;
    void onTouchCancelled() override;

    Player player1{*this};
    Player player2{*this};

    /// Online only.
    ChatLayer* chatLayer = nullptr;
    engine::Menu* chatMenu = nullptr;
    engine::Sprite* newChatBadge = nullptr;

private:
    // The pieces of the match, and its persistence.
    friend class Player;
    friend class PlayerData;
    friend struct PowerUp;
    friend class SquareObject;

    // Set-up, count-down and end: GameScene.cpp

    void createEffects();
    void restoreMatch();
    void prepareNewBoard();
    void showStartingTurn();
    void startSequence();
    void initGame();
    void brightRandomSquare();
    void brightAll();
    void endGame();
    void goToEndScene();
    void launchEndScene();
    static void unregister();
    void schedule(engine::Seconds wait, engine::Callback step) { timeline->after(wait, std::move(step)); }
    bool isOnline() const { return gameMode == GameMode::Online; }
    std::array<ParticleManager*, 4> particleManagers() const {
        return {starParticles.get(), lineParticles.get(), blueParticles.get(), redParticles.get()};
    }

    GameMode gameMode;
    Difficulty difficulty;
    State state = State::SetUp;
    bool leaving = false; ///< The player has left: nothing new may start.
    bool endSequenceStarted = false;
    engine::Node* timeline = nullptr;
    engine::Ref<OptionsLayer> optionsLayer;
    /// The tutorial shown at the first start, while it is open.
    std::weak_ptr<TutorialLayer> tutorialLayer;
    engine::Seconds glintTimer{};
    QuakeManager quakeManager{*this};
    std::unique_ptr<ParticleManager> starParticles;
    std::unique_ptr<ParticleManager> lineParticles;
    std::unique_ptr<ParticleManager> blueParticles;
    std::unique_ptr<ParticleManager> redParticles;

    // The board: GameSceneBoard.cpp

    void initializeBoard();
    void restoreBoard(const SavedBoardRecord& saved);
    void updateSquare(SquareSide edge);
    void highlightLastLineAdded(SquareSide edge, engine::Color tint);
    void hideLastLineAdded();

    std::array<SquareObject*, SQUARE_COUNT> squares{};
    std::array<PointGame*, DOT_COUNT> dots{};
    engine::SpriteBatch* emptySquareBatch = nullptr;
    engine::SpriteBatch* redSquareBatch = nullptr;
    engine::SpriteBatch* blueSquareBatch = nullptr;
    engine::SpriteBatch* lineBatch = nullptr;
    /// Red and blue have a font and a sheet each. Kept apart, all that an effect shows takes a few draw calls.
    struct ColourBatches {
        engine::Node* animatedPieces = nullptr;
        engine::Node* scores = nullptr;
    } redBatches, blueBatches;
    engine::Sprite* lastLineMarker = nullptr;
    /// The marked line, or none.
    SIDE lastLineSide = SIDE::NONE;
    Cell lastLineSquare{-1, -1};

    // Touches and moves: GameSceneInput.cpp

    void createHand();
    void touchBegan(engine::Vec2 point);
    void touchBeganPointTouched(PointGame& dot);
    void touchMoved(engine::Vec2 point);
    void touchEnded();
    void moveLine(Direction direction);
    /// Plays the line from the held dot, if any, and lets go of it.
    void move(Direction direction);
    void playLine(Direction direction);
    void moveLeft() { move(Direction::Left); }
    void moveRight() { move(Direction::Right); }
    void moveUp() { move(Direction::Up); }
    void moveDown() { move(Direction::Down); }
    void resetVarsTouchMove();
    void releaseDot();
    bool dotHeld() const { return heldDot != nullptr; }
    void showHand(engine::Vec2 point, engine::Seconds time);
    bool isDragOnBoard() const;
    void launchDragSparks();
    bool isOwnTurn() const { return isPersonsTurn() && !notMyTurn; }

    PointGame* heldDot = nullptr;
    engine::Vec2 lineStart;
    engine::Vec2 lineEnd;
    engine::Node* handNode = nullptr;
    engine::Sprite* handSprite = nullptr;
    bool moveClosed = false; ///< The move under way has been closed by `endTurn`.
    /// A bomb went off: the second square of a line that set it off is left alone.
    bool explosionRan = false;

    // Turns and the animation state: GameSceneTurns.cpp

    bool endTurn();
    void passTurn();
    void changeTurn();
    /// Holds input for a time, and runs the effect, if any, before it lets go.
    void startAnimationState(engine::Seconds time, engine::Callback effect = {});
    void endAnimationState();
    void creditLater(engine::Seconds wait, PLAYER_TYPE side, int points);
    Player& getActualPlayer() { return playerOf(turn); }
    /// Drops the squares that both chains have not scored yet.
    void calculateScores();
    bool isPersonsTurn() const { return turn == PLAYER_TYPE::PLAYER_1 || turn == PLAYER_TYPE::PLAYER_2; }

    PLAYER_TYPE turn = PLAYER_TYPE::PLAYER_1;
    PLAYER_TYPE nextTurn = PLAYER_TYPE::NONE;
    bool sideAdded = false;
    bool squareCompleted = false;
    int runningAnimations = 0;
    int pendingCredits = 0;

    // Full rows and columns: GameSceneBonuses.cpp

    /// The lines that one side has filled since it was last paid.
    struct BonusAccount {
        int pendingBonuses = 0;
        int bonusRows = 0;
        int bonusColumns = 0;
    };

    /// A move or an effect begins, in which each full line counts once.
    void resetCountedLines();
    void checkComboLine(Cell cell, PLAYER_TYPE side);
    void rowCompleted(int row, PLAYER_TYPE side);
    void columnCompleted(int column, PLAYER_TYPE side);
    void announceLine(PLAYER_TYPE side, engine::Vec2 middle, const char* animation, engine::Seconds payAfter);
    void launchBonusAnimation(PLAYER_TYPE side);
    BonusAccount& bonusesOf(PLAYER_TYPE side) { return bonuses[side == PLAYER_TYPE::PLAYER_1 ? 0 : 1]; }

    std::array<BonusAccount, 2> bonuses;
    std::bitset<BOARD_ROWS> countedRows;
    std::bitset<BOARD_COLUMNS> countedColumns;

    // The CPU, and the neutral lines of a new board: GameSceneCpu.cpp

    void scheduleCpuMove();
    void randomMove();
    bool tryCpuPowerUp();
    SquareObject* chooseSquare() const;
    void randomMoveExterior();
    /// Draws that side of the square if it lies on the board's border.
    void randomMoveBorder(const SquareObject& square, SIDE side);
    /// Taps near one end of the side and, if that holds a dot, draws it.
    bool playSide(const SquareObject& square, SIDE side);
    SquareObject* getSquareForComplete() const;
    SquareObject* getRandomSquare(int maxSides) const;
    SquareObject* searchEmptySquare(int maxSides) const;
    SquareObject* getRandomFullSquare() const;

    int cpuPowerUpsUsed = 0;
    bool cpuMovePending = false;

    // What power-ups do to the board: GameScenePowerUps.cpp

    void initRandomPowerUps(int count);
    void unveilPowerUps();
    bool checkBombs(Cell cell) const;
    bool touchBeganSquareTouched(SquareObject& square);
    void completeSquarePowerUp(PLAYER_TYPE actor, int column, int row);
    void explodeSquares(Cell centre, bool fromBoard);
    void explodeSquaresCross(Cell centre, bool fromBoard);
    /// `netGain` counts for the player to move, who loses the squares counted in `ownSquaresHit`.
    void explodeObject(const Hit& hit, int& netGain);
    /// Counts a square that is about to be blown up for or against the player to move.
    void countOwner(const SquareObject& square, int& netGain);
    void stealSquares(Cell centre);
    void stealSquaresCross(Cell centre);
    void steal(POWER_UP kind, const std::vector<Cell>& area, std::optional<Cell> unanimated);
    void finishBlast(POWER_UP bomb, int netGain);
    void finishEffect(Verdict verdict);

    ArmedPowerUps armed;
    bool closeUsed = false;
    int ownSquaresHit = 0; ///< The squares of the player to move that the last blast took away.

    // The three slot buttons: GameSceneSlots.cpp

    void createSlots(float rightEdge);
    void enableSlots(bool enabled);
    void giveLoadout(Player& player, int firstEntry);
    void userPowerUp01() { userPowerUp(0); }
    void userPowerUp02() { userPowerUp(1); }
    void userPowerUp03() { userPowerUp(2); }
    void userPowerUp(int slot);
    void destroyUsedPowerUp();
    /// Shows the slots of the player to move.
    void updatePowerUps();
    void swapSlotsOut();
    void showSlotActive(int slot, POWER_UP kind);
    void showSlotAtRest(int slot, POWER_UP kind);
    void getSpritePUShow(POWER_UP kind, int slot, bool pressed);
    void getSpritePUFadeIn(POWER_UP kind, int slot, bool pressed);
    void getSpritePUFadeOut(POWER_UP kind, int slot);

    /// Whether the slot is switched on; at most one is at a time. Without a slot: whether any is.
    bool slotActive(int slot) const { return activeSlot == slot; }
    bool slotActive() const { return activeSlot.has_value(); }
    /// Only moves the mark: switching a slot on unmarks the one that was on without disarming it
    /// (Player::activatePowerUp switches that one off first), and switching off a slot that is not on changes nothing.
    void setSlotActive(int slot, bool on) {
        if (on)
            activeSlot = slot;
        else if (slotActive(slot))
            activeSlot.reset();
    }
    std::optional<int> activeSlot;        ///< Only for the three above.
    engine::Sprite* itemsPanel = nullptr; ///< Holds the slot buttons, and the turn cards of a local match.
    std::array<engine::ImageMenuItem*, SLOT_COUNT> powerUpButtons{};
    engine::Node* activeSlotMarker = nullptr;
    std::array<engine::Node*, 2> turnCards{};
    PLAYER_TYPE shownSlotsTurn = PLAYER_TYPE::NONE;
    bool slotPlaceholdersShown = false;
    float slotScale = 1;

    // Background and HUD: GameSceneHud.cpp

    void createBackground();
    void createHud();
    void createPlayer1Card();
    void createPlayer2Card();
    void createOptionsButton();
    void createTurnToken();
    void createChat();
    void invertPlayersHud();
    void invertLabelScore();
    void refreshScoresLabel();
    void changeTurnAnimation(PLAYER_TYPE mover);
    void showTurnToken(PLAYER_TYPE mover, engine::Seconds time);
    bool hasLeftCard(PLAYER_TYPE side) const { return (side == PLAYER_TYPE::PLAYER_1) != hudInverted; }

    engine::Sprite* background = nullptr;
    engine::MenuItem* optionsItem = nullptr;
    engine::Sprite* turnTokenBase = nullptr;
    engine::Sprite* player1Card = nullptr;
    engine::Sprite* player2Card = nullptr;
    engine::Sprite* player1Portrait = nullptr;
    engine::Sprite* player2Portrait = nullptr;
    engine::Sprite* player1CardCap = nullptr;
    engine::Sprite* player2CardCap = nullptr;
    engine::Label* scoreLabel1 = nullptr;
    engine::Label* scoreLabel2 = nullptr;
    engine::Node* turnTokenNode = nullptr;
    engine::Sprite* turnToken = nullptr;
    engine::Sprite* turnTokenOver = nullptr;
    bool hudInverted = false; ///< The own player is blue, and has the left card all the same.

    // Online, recording the own turn and replaying the opponent's: online/GameSceneReplay.cpp

    void seatOnlinePlayers(bool resumed);
    void startOnlineMatch(bool resumed);
    OnlineMoveRecord currentMove() const;
    void recordMove();
    void resetLastMovesOnline();
    void initAutoMoveOnline();
    /// False for a move that the sender could not have made: one that draws no new line or applies nothing.
    bool autoLaunchOnlineData(const OnlineMoveRecord& record);
    bool isOpenLine(SquareSide line) const;
    /// Presses the sender's slots as the record says it had, or false when no slot it holds can arm that.
    bool armAsRecorded(const OnlineMoveRecord& record);
    /// A first turn's slot that its sender sent empty may have held a power-up that `gives` what a record says.
    bool fillUnknownSlot(const std::function<bool(POWER_UP)>& gives);
    /// Whether the sender's slots end the replayed turn as it sent them. True outside a replay of the opponent's turn.
    bool spentAsSent();
    void endReplayedTurn();
    /// A replayed move passes the turn only when it is the last record, and the checks of its end have passed; one
    /// that passes it earlier leaves the turn held, and the next record finds the turn damaged.
    bool holdsTurnChange();
    void handOverOnlineTurn();
    PLAYER_TYPE ownSide() const;

    std::vector<OnlineMoveRecord> moveRecords;
    OnlineMoveRecord touchRecord; ///< The move that the present touch may become.
    std::size_t replayIndex = 0;
    bool liveInput = true;               ///< Clear while a replayed turn has yet to end.
    bool turnChangeWaits = false;        ///< A replayed move passed the turn before the last record: damage.
    std::bitset<SLOT_COUNT> filledSlots; ///< The slots of a first turn that a replayed move found a power-up for.
    std::bitset<static_cast<int>(POWER_UP::PLACEHOLDER) + 1> heldKinds; ///< What the sender held in the turn.
    bool notMyTurn = false;
    /// A match that is reopened while the opponent is to move comes with its two player records exchanged.
    bool playersSwapped = false;

    // Online, the match document: online/GameSceneExchange.cpp

    void sendOnlineData();
    void upload(int attempt);
    void onEndSendOnlineData(bool success, const Json& reply, int attempt);
    /// Keeps the position that the own turn has left, to hold the opponent's answer against.
    void rememberOwnTurn();
    void findOutWhatBecameOfTurn(int attempt);
    void onTurnRefused();
    /// After a refused turn: the match as the service holds it, its result or where it goes on.
    void showMatchAsStored(const MatchDocument& stored);
    void offerToSendAgain();
    void sendAgain();
    void removeChallenge();
    void onRemoveChallenge(bool success);
    void finishUpload(bool loadoutSpent);
    void waitingOponentData();
    void pollAfter(engine::Seconds wait);
    void onEndUpdateData(bool success, const Json& reply);
    void onMatchGone();
    void changeTurnOnline();
    void setBusy(bool busy);
    /// Tells why, unless the check that refused it has.
    void rejectMatch(const char* why = nullptr);

    Json outgoingTurn; ///< Built once, and sent as often as it takes.
    std::weak_ptr<WaitingDataLayer> waitingLayer;
    engine::ActionHandle nextPoll;
    bool waitingOpponent = false;
    bool fetchInFlight = false;
    bool showsBusy = false;

    // Online, the end of a match: online/GameSceneResult.cpp

    void endOnlineMatch(PLAYER_TYPE winner);
    void sendLastTurn(const char* action);
    void keepResultOfLastTurn();
    void abandon();
    bool mayAbandon() const;
    void removeMatch();
    /// The removal's answer, which settles the result kept for it when the removal was `named`.
    void onRemoveMatchEnd(TurnAnswer answer, bool named);
    /// The result that the match document holds, which another device declared.
    void showDeclaredResult();
    void showOnlineResult();
    /// The result for the end screen. It `counts` for the account here, unless the account's other device ended the
    /// match, or removed it first, and counts it, or the removal that settles it has had no answer yet.
    void prepareEndSceneOnlineData(bool counts = true);

    /// How often a failed upload or deletion is tried in a row.
    static constexpr int MAX_ATTEMPTS = 5;

    // Online, the chat: online/GameSceneChat.cpp

    void createChatBackend();
    void onEndCreateChat(bool success, const Json& reply);
    void openChat();
};

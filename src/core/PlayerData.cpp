/*
 * Turns matches and system settings into text records in the engine's key-value store, and back
 * again. Settings, players and board go under keys that carry the game mode, so a match in one
 * mode doesn't overwrite that of another; online saves are also copied to DataOnlineCache. A
 * separate flag for each mode says that a match exists. Ask hasSavedMatch before using the
 * readers, because they fall back to default records without reporting it. The private save steps
 * leave the flush to their public callers.
 */
#include "core/PlayerData.h"

#include "core/DataCache.h"
#include "core/DataOnlineCache.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "match/GameScene.h"

using engine::store;

namespace {

constexpr std::string_view SAVED = "GAME_SAVED";
constexpr std::string_view SETTINGS = "SETTINGS";
constexpr std::string_view PLAYER_1 = "GAME_SAVED_PLAYERS_1";
constexpr std::string_view PLAYER_2 = "GAME_SAVED_PLAYERS_2";
constexpr std::string_view BOARD = "BOARD";
constexpr std::string_view LAST_MOVES = "LAST_MOVES";

// Any mode other than Cpu and Local counts as Online, so every value of GAME_MODE leads to one of
// three sets of keys.
GameMode savedMode() {
    const GameMode mode = DataCache::GAME_MODE;
    return mode == GameMode::Cpu || mode == GameMode::Local ? mode : GameMode::Online;
}

// The default argument is evaluated at each call, so the key follows GAME_MODE as it is at that
// moment: in Cpu mode, keyOf(BOARD) gives "BOARD_AI". Changing the mode between a save and a load
// makes the load read another match.
std::string keyOf(std::string_view name, GameMode mode = savedMode()) {
    if (mode == GameMode::Online)
        return std::string(name) + "_ONLINE";
    return std::string(name) + (mode == GameMode::Cpu ? "_AI" : "_LOCAL_MULTI");
}

template <class Record>
Record load(std::string_view name) {
    return Record::parse(store().getString(keyOf(name))).value_or(Record{});
}

/// An online record is also kept ready for the next upload.
void save(std::string_view name, const auto& record, std::string& onlineCopy) {
    // Formatted once, so the stored text and the copy for the upload are identical.
    const std::string text = record.format();
    store().setString(keyOf(name), text);
    if (savedMode() == GameMode::Online)
        onlineCopy = text;
}

} // namespace

bool PlayerData::existData() {
    return store().getBool("GAMECREATED");
}

PlayerData PlayerData::recoverData() {
    PlayerData data;
    data.system = SystemRecord::parse(store().getString("SYS")).value_or(SystemRecord{});
    data.system.coinsSaved = 0;
    return data;
}

void PlayerData::saveData() const {
    store().setString("SYS", system.format());
    store().setBool("GAMECREATED", true);
    store().setInt("V1.0", 1);
    store().flush();
}

void PlayerData::setSound(bool on) {
    // One switch drives both values, though getSoundEnable reads only the first.
    system.sound = system.effects = on ? 1 : 0;
    saveData();
}

void PlayerData::setAutoLogin(int kind) {
    system.autoLogin = kind;
    saveData();
}

void PlayerData::saveOnlineSettings() {
    store().setString("SETTINGS_MAIL", DataOnlineCache::Online_Mail);
    store().flush();
}

void PlayerData::recoverOnlineSettings() {
    DataOnlineCache::Online_Mail = store().getString("SETTINGS_MAIL");
    // The password in memory may belong to another address than the one just read, so it is
    // dropped.
    DataOnlineCache::Online_Pass.clear();
}

bool PlayerData::hasSavedMatch() {
    const auto text = [](std::string_view name) { return store().getString(keyOf(name)); };
    // The flag is tested first, and without it no record is read. LAST_MOVES is the one key
    // without a mode suffix.
    return store().getBool(keyOf(SAVED)) &&
           MatchTexts{text(SETTINGS), text(PLAYER_1), text(PLAYER_2), text(BOARD), store().getString(LAST_MOVES)}
               .isPlayable(savedMode());
}

void PlayerData::removeSaveData() {
    // Only the flag is cleared. The records stay in the store until the next save overwrites them,
    // so a reader called without hasSavedMatch would still find them.
    store().setBool(keyOf(SAVED), false);
    store().flush();
}

void PlayerData::saveMatch(const GameScene& scene) {
    saveInitialSettings();
    savePlayers(scene.player1.record(), scene.player2.record());
    saveBoard(scene);
    store().flush();
}

void PlayerData::saveInitialSettings() {
    const InitialSettingsRecord settings{static_cast<int>(DataCache::WORLD),
                                         static_cast<int>(DataCache::PLAYER_1_SELECTED),
                                         static_cast<int>(DataCache::PLAYER_2_SELECTED)};
    save(SETTINGS, settings, DataOnlineCache::sOnlineDataBoardConfig);
}

void PlayerData::savePlayers(const SavedPlayerRecord& player1, const SavedPlayerRecord& player2) {
    save(PLAYER_1, player1, DataOnlineCache::sOnlineDataPlayer1);
    save(PLAYER_2, player2, DataOnlineCache::sOnlineDataPlayer2);
    // Set here, so refreshPUOnlinePlayers also marks the match as saved.
    store().setBool(keyOf(SAVED), true);
}

void PlayerData::saveBoard(const GameScene& scene) {
    save(BOARD, scene.boardRecord(), DataOnlineCache::sOnlineDataBoard);
}

void PlayerData::recoverInitialSettings() {
    const auto settings = load<InitialSettingsRecord>(SETTINGS);
    DataCache::WORLD = static_cast<World>(settings.world);
    DataCache::PLAYER_1_SELECTED = static_cast<CHARACTER>(settings.character1);
    DataCache::PLAYER_2_SELECTED = static_cast<CHARACTER>(settings.character2);
}

void PlayerData::recovePlayers(GameScene& scene, bool onlyPowerUps) {
    const auto first = load<SavedPlayerRecord>(PLAYER_1);
    const auto second = load<SavedPlayerRecord>(PLAYER_2);
    scene.player1.restore(first, onlyPowerUps);
    scene.player2.restore(second, onlyPowerUps);

    // Online, only the own magnifying glass counts, and the own record is that of the side which is not to move.
    const SavedPlayerRecord& own = scene.turn == PLAYER_TYPE::PLAYER_1 ? second : first;
    if (scene.isOnline() ? own.unveil : first.unveil || second.unveil)
        scene.unveilPowerUps();
}

void PlayerData::recoveBoard(GameScene& scene) {
    scene.restoreBoard(load<SavedBoardRecord>(BOARD));
}

bool PlayerData::storeOnlineMatch() {
    const MatchTexts match{DataOnlineCache::sOnlineDataBoardConfig, DataOnlineCache::sOnlineDataPlayer1,
                           DataOnlineCache::sOnlineDataPlayer2, DataOnlineCache::sOnlineDataBoard,
                           DataOnlineCache::sOnlineDataLastMoves};
    // All five texts are checked before the first write, so a rejected match leaves the earlier
    // save untouched.
    if (!match.isPlayable(GameMode::Online))
        return false;
    // The mode is passed explicitly, so the records land under the online keys whatever GAME_MODE
    // holds at the time.
    store().setString(keyOf(SETTINGS, GameMode::Online), match.settings);
    store().setString(keyOf(BOARD, GameMode::Online), match.board);
    store().setString(keyOf(PLAYER_1, GameMode::Online), match.player1);
    store().setString(keyOf(PLAYER_2, GameMode::Online), match.player2);
    store().setString(LAST_MOVES, match.lastMoves);
    store().setBool(keyOf(SAVED, GameMode::Online), true);
    store().flush();
    return true;
}

void PlayerData::refreshPUOnlinePlayers(const Player& player1, const Player& player2) {
    const auto refreshed = [](std::string_view name, const Player& player) {
        // Starts from the stored record and replaces just the slots and the unveil flag.
        // Everything else keeps its value from the last save, even if the player has changed
        // since.
        auto saved = load<SavedPlayerRecord>(name);
        saved.slots = player.record().slots;
        saved.unveil = player.getUnveilPU();
        return saved;
    };
    savePlayers(refreshed(PLAYER_1, player1), refreshed(PLAYER_2, player2));
    store().flush();
}

void PlayerData::saveLastMovesOnline(const GameScene& scene) {
    DataOnlineCache::sOnlineDataLastMoves = LastMovesRecord{scene.moveRecords}.format();
    store().setString(LAST_MOVES, DataOnlineCache::sOnlineDataLastMoves);
    store().flush();
}

void PlayerData::recoverLastMovesOnline(GameScene& scene) {
    scene.resetLastMovesOnline();
    // If the stored text doesn't parse, the scene gets the moves of a default record.
    scene.moveRecords = LastMovesRecord::parse(store().getString(LAST_MOVES)).value_or(LastMovesRecord{}).moves;
}

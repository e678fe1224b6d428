/*
 * Reads and steps the match settings held in DataCache, so the difficulty shown and the one in
 * force come from the same place.
 */
#include "screens/widgets/MatchOptions.h"

std::string opponentCaption() {
    return DataCache::GAME_MODE == GameMode::Cpu ? difficultyText() : "VS";
}

void stepDifficulty(Label& caption) {
    if (DataCache::GAME_MODE != GameMode::Cpu)
        return;
    SoundManager::playFX(FX::BUTTON);
    DataCache::GAME_DIF = cycled(DataCache::GAME_DIF, +1, DIFFICULTY_COUNT);
    caption.setText(difficultyText());
}

// Neither the setting nor the tick's visibility changes here; that is left to the callback.
void SettingTick::toggle(const Callback& switchOn, const Callback& switchOff) const {
    SoundManager::playFX(FX::BUTTON);
    (setting ? switchOff : switchOn)();
}

/*
 * Plays music and effects through the audio engine, subject to one pair of on/off switches. Two
 * track ids carry the state: the one now playing, and the one to resume when sound comes back.
 * Switching off moves the first into the second, and switching on plays the second.
 */
#include "core/SoundManager.h"

#include "engine/Engine.h"

#include <array>

using engine::audio;

namespace {

// Indexed by Music, so the order must follow that enum from Intro (0) to Defeat (7).
constexpr std::array TRACKS{
    "Sound/SND_Intro.mp3",         "Sound/SND_MusicaIngameStandar.mp3", "Sound/SND_DarkSpace.mp3",
    "Sound/SND_MisteryPlanet.mp3", "Sound/SND_ZenLandscape.mp3",        "Sound/SND_BeackMusic.mp3",
    "Sound/SND_VictoriaLoop.mp3",  "Sound/SND_DerrotaLoop.mp3",
};

constexpr std::array PRELOADED_TRACKS{Music::Standard,      Music::Intro, Music::DarkSpace,
                                      Music::MysteryPlanet, Music::Zen,   Music::Beach};

constexpr std::array EFFECTS{
    FX::PLAY,           FX::CLOSE_BLUE,  FX::CLOSE_RED,     FX::BUTTON,   FX::FORWARD,
    FX::BACK,           FX::SLOT,        FX::PURCHASE,      FX::BLAST,    FX::SQUARE_BLAST,
    FX::TURN_AROUND,    FX::SQUARE_FLIP, FX::DRAW_LINE,     FX::DOT_HELD, FX::DOT_REACHED,
    FX::VICTORY_JINGLE, FX::APPLAUSE,    FX::DEFEAT_JINGLE, FX::BOOING,
};

// Music::None is -1 and would make `at` throw, so callers must rule it out first.
std::string_view fileOf(Music track) {
    return TRACKS.at(static_cast<std::size_t>(track));
}

} // namespace

void SoundManager::preloadSound() {
    for (std::string_view effect : EFFECTS)
        audio().preloadEffect(effect);
    for (Music track : PRELOADED_TRACKS)
        audio().preloadMusic(fileOf(track));
}

// Resets the switches and both ids only; it sends nothing to the audio engine.
void SoundManager::shutDown() {
    setFirstIsEnable(true);
    _iIDBackgroundPlaying = _iIDBackgroundPlayingLast = Music::None;
}

void SoundManager::setFirstIsEnable(bool on) {
    m_bAmbActive = m_bFxActive = on;
}

void SoundManager::setIsEnable(bool on) {
    // The switches come first, because playMusic would merely remember the track while music is
    // still off.
    setFirstIsEnable(on);
    if (on) {
        playMusic(_iIDBackgroundPlayingLast);
        return;
    }
    // Has to precede stopMusic, which sets the playing id to None.
    _iIDBackgroundPlayingLast = _iIDBackgroundPlaying;
    stopMusic();
    stopAllEffects();
}

void SoundManager::playMusic(Music track) {
    if (!m_bAmbActive) {
        _iIDBackgroundPlayingLast = track;
        _iIDBackgroundPlaying = Music::None;
    } else if (track != Music::None && track != _iIDBackgroundPlaying) {
        audio().playMusic(fileOf(track));
        _iIDBackgroundPlaying = track;
    }
}

void SoundManager::stopMusic() {
    audio().stopMusic();
    // With the id cleared, playMusic can start the same track again.
    _iIDBackgroundPlaying = Music::None;
}

// An effect asked for while sound is off is dropped, not played later.
void SoundManager::playFX(std::string_view file) {
    if (m_bFxActive)
        audio().playEffect(file);
}

void SoundManager::stopAllEffects() {
    audio().stopEffects();
}

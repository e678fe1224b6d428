// Plays scores on a General MIDI sound font, at the loudness the game expects.
#pragma once

#include "assets/sound/Score.h"
#include "assets/sound/Wave.h"

namespace assets::sound {

/// In LUFS. Effects stand a little above the music, and both leave room for the mixer to add them up.
constexpr double MusicLoudness = -22, EffectLoudness = -20;

/// Exactly as long as the score, with the end ringing on into the start.
Wave renderLoop(const Score& score, const Path& soundFont);

/// Exactly as long as the score, from silence to silence.
Wave renderEffect(const Score& score, const Path& soundFont);

} // namespace assets::sound

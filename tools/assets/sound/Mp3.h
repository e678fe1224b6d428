#pragma once

#include "assets/sound/Wave.h"

#include <string>

namespace assets::sound {

/// An MP3 file whose header tells a decoder how much padding to drop, so that it loops without a gap.
std::string encodeMp3(const Wave& wave);

} // namespace assets::sound

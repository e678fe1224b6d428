// An overview for whoever draws: pictures side by side on grey, each under its name.
#pragma once

#include "assets/Art.h"

namespace assets {

void writeContactSheet(const std::vector<Picture>& pictures, int scale, const Path& png);

} // namespace assets

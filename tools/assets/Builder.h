// Builds the pictures, sheets, fonts and particle files of both device classes.
#pragma once

#include "assets/Art.h"
#include "assets/Image.h"

namespace assets {

Image render(const Picture& picture, int scale);

/// Brings <out>/iphone and <out>/iphonehd up to date, with just the named topics if there are any.
/// Returns how many pictures had to be drawn.
std::size_t build(const Path& artFolder, const Path& out, const std::vector<std::string>& topics = {});

} // namespace assets

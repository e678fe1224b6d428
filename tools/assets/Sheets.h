// Sprite sheets: trimmed frames packed into textures, each with a property list that finds them.
#pragma once

#include "assets/Art.h"
#include "assets/Image.h"

namespace assets {

constexpr int LargestTexture = 2048;

struct Frame {
    const Picture* picture = nullptr;
    Image image;
};

/// Writes <name>.png and <name>.plist for every name, used or not. Returns the bytes of texture memory they take.
std::size_t writeSheets(const std::vector<Frame>& frames, const std::vector<std::string>& names, const Path& folder);

} // namespace assets

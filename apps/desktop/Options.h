#pragma once

#include "engine/Geometry.h"

#include <filesystem>
#include <optional>

namespace desktop {

struct Options {
    std::filesystem::path dataDir;
    /// The screen to imitate, in pixels.
    std::optional<engine::Size> frame;

    /// Nothing when the flags only asked for help, which is then printed. A bad flag throws.
    static std::optional<Options> parse(int argc, const char* const* argv);
};

} // namespace desktop

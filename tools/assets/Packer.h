// Finds room for rectangles on as few and as small pages as it can.
#pragma once

#include "assets/Image.h"

namespace assets {

struct Packing {
    struct Place {
        std::size_t page = 0;
        int x = 0, y = 0;
    };
    std::vector<Place> places; ///< one for each rectangle, in their order
    std::vector<Rect> pages;   ///< cropped to what they hold, with even sides

    std::size_t area() const;
};

/// Keeps `margin` clear pixels around each rectangle. Empty ones take no room; one too large for a page is an error.
Packing pack(const std::vector<Rect>& rectangles, int margin, int pageSide);

} // namespace assets

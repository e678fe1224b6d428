/*
 * Places rectangles, tallest first, on pages that each keep a list of their free space. A
 * rectangle goes on the first page with room, and a new page is opened when there is none. If one
 * page holds everything, the packing is repeated on pages of half the width for as long as that
 * saves enough area.
 */
#include "assets/Packer.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace assets {
namespace {

constexpr double WorthwhileSaving = 0.85; // a narrower page must shrink to this share of the area

bool contains(Rect outer, Rect inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Rectangles that only share an edge do not overlap, so cells may touch.
bool overlap(Rect a, Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// The free space of a page, as all its largest empty rectangles, which may overlap.
class FreeSpace {
public:
    FreeSpace(int width, int height) : gaps{{0, 0, width, height}} {}

    /// Takes the topmost, then leftmost, place that fits.
    std::optional<Rect> take(int width, int height) {
        std::optional<Rect> best;
        for (const Rect gap : gaps)
            if (gap.width >= width && gap.height >= height &&
                (!best || std::pair(gap.y, gap.x) < std::pair(best->y, best->x)))
                best = Rect{gap.x, gap.y, width, height};
        if (best)
            carve(*best);
        return best;
    }

private:
    // Replaces each gap the cell touches by the strips left of, above, right of and below it, each
    // as long as the gap allows. A 30 by 20 cell in the corner of a 100 by 100 gap leaves 70 by
    // 100 on the right and 100 by 80 below, which share an area.
    void carve(Rect used) {
        const int right = used.x + used.width, bottom = used.y + used.height;
        std::vector<Rect> remains;
        for (const Rect gap : gaps)
            if (overlap(gap, used))
                remains.insert(remains.end(), {{gap.x, gap.y, used.x - gap.x, gap.height},
                                               {gap.x, gap.y, gap.width, used.y - gap.y},
                                               {right, gap.y, gap.x + gap.width - right, gap.height},
                                               {gap.x, bottom, gap.width, gap.y + gap.height - bottom}});
        // Must come after the loop above, which still reads these gaps.
        std::erase_if(gaps, [&](Rect gap) { return overlap(gap, used); });
        std::erase_if(remains, [](Rect rest) { return rest.width <= 0 || rest.height <= 0; });
        // Going from large to small, a strip that lies inside another finds that one already
        // listed and is dropped, as is an exact duplicate. This keeps the list to the largest
        // gaps.
        std::ranges::stable_sort(remains, std::greater{}, [](Rect rest) { return rest.width * rest.height; });
        for (const Rect rest : remains)
            if (std::ranges::none_of(gaps, [&](Rect gap) { return contains(gap, rest); }))
                gaps.push_back(rest);
    }

    std::vector<Rect> gaps;
};

int roundUpToEven(int number) {
    return number + number % 2;
}

std::optional<Packing> packOnPages(const std::vector<Rect>& rectangles, int margin, int pageWidth, int pageHeight) {
    std::vector<std::size_t> tallestFirst(rectangles.size());
    std::iota(tallestFirst.begin(), tallestFirst.end(), 0);
    // The stable sort leaves equal heights in their given order, so the same input gives the same
    // pages.
    std::ranges::stable_sort(tallestFirst, std::greater{}, [&](std::size_t index) { return rectangles[index].height; });

    Packing packing{std::vector<Packing::Place>(rectangles.size()), {}};
    std::vector<FreeSpace> spaces;
    for (const std::size_t index : tallestFirst) {
        const int width = rectangles[index].width + 2 * margin, height = rectangles[index].height + 2 * margin;
        // Checked before the search below, which therefore ends: a fresh page has room for any
        // cell that passes.
        if (width > pageWidth || height > pageHeight)
            return std::nullopt;
        // An empty rectangle skips the loop and keeps its default place, page 0 at (0, 0).
        for (std::size_t page = 0; !rectangles[index].empty(); ++page) {
            if (page == spaces.size()) {
                spaces.emplace_back(pageWidth, pageHeight);
                packing.pages.emplace_back();
            }
            if (const auto cell = spaces[page].take(width, height)) {
                // The place is that of the rectangle itself, inside its margin.
                packing.places[index] = {page, cell->x + margin, cell->y + margin};
                Rect& used = packing.pages[page];
                used.width = std::max(used.width, roundUpToEven(cell->x + width));
                used.height = std::max(used.height, roundUpToEven(cell->y + height));
                break;
            }
        }
    }
    return packing;
}

} // namespace

std::size_t Packing::area() const {
    std::size_t sum = 0;
    for (const Rect page : pages)
        sum += static_cast<std::size_t>(page.width) * page.height;
    return sum;
}

Packing pack(const std::vector<Rect>& rectangles, int margin, int pageSide) {
    std::optional<Packing> best = packOnPages(rectangles, margin, pageSide, pageSide);
    if (!best)
        throw std::runtime_error("a picture is larger than a page");
    // Only the width is halved, and the height stays at the full side. The loop ends at the latest
    // when a rectangle no longer fits, and with nothing to place there are no pages and it does
    // not start.
    for (int width = pageSide / 2; best->pages.size() == 1; width /= 2) {
        auto narrower = packOnPages(rectangles, margin, width, pageSide);
        // Stops at the first width that does not pay, without trying smaller ones. From an area of
        // 1000000, the next must be 850000 or less.
        if (!narrower || narrower->pages.size() > 1 || narrower->area() > best->area() * WorthwhileSaving)
            break;
        best = std::move(narrower);
    }
    return *best;
}

} // namespace assets

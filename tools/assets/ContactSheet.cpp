/*
 * Draws every picture and its label in parallel, lays the cells out left to right in rows, then
 * blends them onto one grey image and saves it. The layout pass also measures the sheet, so the
 * image can only be created after it.
 */
#include "assets/ContactSheet.h"

#include "assets/Builder.h"

#include <fmt/format.h>

namespace assets {
namespace {

constexpr int SheetWidth = 1800, Gap = 8, LabelHeight = 14, LabelCharacterWidth = 6;
constexpr Pixel Grey{112, 116, 120, 255};

Image label(const Picture& picture) {
    const std::string text = fmt::format("{} {}", Path(picture.name).stem().string(), picture.language);
    const Size size{static_cast<double>(text.size() * LabelCharacterWidth), LabelHeight};
    return Image::render(fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg"><text y="10" font-size="10" )"
                                     R"(font-family="sans-serif" fill="white">{}</text></svg>)",
                                     text),
                         size, 1);
}

void drawOver(Image& sheet, const Image& image, int left, int top) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Pixel over = image.at(x, y);
            for (const auto channel : {&Pixel::red, &Pixel::green, &Pixel::blue}) {
                std::uint8_t& under = sheet.at(left + x, top + y).*channel;
                // Straight alpha blending in whole numbers: white at alpha 128 over red 112 adds
                // 143 * 128 / 255 = 71 and gives 183. The sheet's own alpha is left alone, so it
                // stays opaque.
                under += (over.*channel - under) * over.alpha / 255;
            }
        }
}

} // namespace

void writeContactSheet(const std::vector<Picture>& pictures, int scale, const Path& png) {
    struct Cell {
        Image label, image;
        int x = 0, y = 0;
    };
    // Sized beforehand so that each parallel task writes only its own element.
    std::vector<Cell> cells(pictures.size());
    parallelFor(cells.size(), [&](std::size_t i) { cells[i] = {label(pictures[i]), render(pictures[i], scale)}; });

    int x = Gap, y = Gap, right = Gap, bottom = Gap;
    for (Cell& cell : cells) {
        const int width = std::max(cell.label.width(), cell.image.width()) + Gap;
        // A cell wider than the sheet still gets a row of its own, and `right` then widens the
        // sheet to hold it.
        if (x + width > SheetWidth)
            x = Gap, y = bottom;
        cell.x = x, cell.y = y;
        x += width;
        right = std::max(right, x);
        bottom = std::max(bottom, y + LabelHeight + cell.image.height() + Gap);
    }

    Image sheet(right, bottom, Grey);
    for (const Cell& cell : cells) {
        drawOver(sheet, cell.label, cell.x, cell.y);
        drawOver(sheet, cell.image, cell.x, cell.y + LabelHeight);
    }
    sheet.save(png);
}

} // namespace assets

/*
 * Collects one frame's quads, in pixels, and groups them into batches to be drawn in order. clear
 * must come first, as it sets the window's transform and the base clips. Pictures, fills and lines
 * all end in part, which transforms the corners, drops what can't be seen and appends to the batch
 * that batchFor picks. Clips nest as a stack, each cut to the one around it.
 */
#include "engine/Canvas.h"

#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Viewport.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float length(Vec2 vector) {
    return std::hypot(vector.x, vector.y);
}

int nearestPixel(float place) {
    return static_cast<int>(std::lround(place));
}

} // namespace

void Canvas::clear(const Viewport& viewport) {
    quadList.clear();
    batchList.clear();
    // The window's y runs up and pixel rows run down, hence the minus. beginClip below already
    // needs this transform.
    windowToPixels = {{viewport.pixelsPerUnit, 0}, {0, -viewport.pixelsPerUnit}, viewport.toPixel({})};
    // The whole frame lies at the bottom of the stack, so that beginClip has an outer clip to cut
    // to.
    clips = {{0, 0, nearestPixel(viewport.frame.width), nearestPixel(viewport.frame.height)}};
    beginClip({{}, viewport.design});
}

void Canvas::picture(const Picture& picture, const Transform& toWindow, Color color, float opacity) {
    this->picture(picture, toWindow, {color, opacity});
}

void Canvas::picture(const Picture& picture, const Transform& toWindow, const Paint& paint) {
    part(picture.image, picture.source, picture.box, toWindow, paint);
}

void Canvas::part(const ImageRef& image, const Rect& source, const Rect& box, const Transform& toWindow,
                  const Paint& paint) {
    // Rounds to the nearest step: 0.4 becomes 0 and the quad is dropped, 0.5 becomes 1.
    const auto alpha = static_cast<std::uint8_t>(std::clamp(paint.opacity + 0.5f, 0.f, OPAQUE));
    if (alpha == 0 || box.size.width == 0 || box.size.height == 0)
        return;

    const Transform toPixels = windowToPixels * toWindow;
    // Plain colour has no image; 1 by 1 keeps the divisions below valid.
    const Size texels = image ? image->texels : Size{1, 1};
    const auto corner = [&](Vec2 point, Vec2 texel) {
        return Vertex{toPixels(point), {texel.x / texels.width, texel.y / texels.height}, paint.color, alpha};
    };
    // An image's rows run downwards, so its first is the box's top.
    const Quad quad{corner({box.origin.x, box.top()}, source.origin),
                    corner({box.right(), box.top()}, {source.right(), source.origin.y}),
                    corner({box.right(), box.origin.y}, {source.right(), source.top()}),
                    corner(box.origin, {source.origin.x, source.top()})};
    // Tested before batchFor, so that an unseen quad neither leaves an empty batch nor splits a
    // run.
    if (!inSight(quad))
        return;

    Batch& batch = batchFor(image, paint);
    batch.faded |= alpha < OPAQUE;
    ++batch.count;
    quadList.push_back(quad);
}

void Canvas::fill(const Rect& rect, const Transform& toWindow, Color color, float opacity) {
    part(nullptr, {}, rect, toWindow, {color, opacity});
}

void Canvas::line(Vec2 from, Vec2 to, float width, Color color) {
    const float distance = length(to - from);
    if (distance == 0)
        return;
    // The bar is laid along the x axis and then turned: from (0, 0) to (3, 4) the distance is 5
    // and this is (0.6, 0.8), so the bar's end at (5, 0) lands on (3, 4).
    const Vec2 along = (to - from) * (1 / distance);
    fill({{0, -width / 2}, {distance, width}}, {along, {-along.y, along.x}, from}, color, OPAQUE);
}

void Canvas::beginClip(const Rect& boxInWindow) {
    const Vec2 topLeft = windowToPixels({boxInWindow.origin.x, boxInWindow.top()});
    const Vec2 bottomRight = windowToPixels({boxInWindow.right(), boxInWindow.origin.y});
    const Clip outer = clips.back();
    // Boxes that don't overlap give a clip whose edges meet or cross, and inSight then lets
    // nothing through.
    clips.push_back({std::max(outer.left, nearestPixel(topLeft.x)), std::max(outer.top, nearestPixel(topLeft.y)),
                     std::min(outer.right, nearestPixel(bottomRight.x)),
                     std::min(outer.bottom, nearestPixel(bottomRight.y))});
}

void Canvas::endClip() {
    clips.pop_back();
}

float Canvas::pixelsPerUnit(const Transform& toWindow) const {
    return windowToPixels.xAxis.x * std::max(length(toWindow.xAxis), length(toWindow.yAxis));
}

// Compares bounding boxes, so a turned quad may pass when only its box reaches the clip. Edges
// that merely touch don't count.
bool Canvas::inSight(const Quad& quad) const {
    const auto [left, right] = std::minmax({quad[0].place.x, quad[1].place.x, quad[2].place.x, quad[3].place.x});
    const auto [top, bottom] = std::minmax({quad[0].place.y, quad[1].place.y, quad[2].place.y, quad[3].place.y});
    const Clip& clip = clips.back();
    return std::max<float>(left, clip.left) < std::min<float>(right, clip.right) &&
           std::max<float>(top, clip.top) < std::min<float>(bottom, clip.bottom);
}

Canvas::Batch& Canvas::batchFor(const ImageRef& image, const Paint& paint) {
    const auto suits = [&](const Batch& batch) {
        return batch.image == image && batch.clip == clips.back() && batch.additive == paint.additive &&
               batch.smooth == paint.smooth;
    };
    // Only the last batch is tried, since joining an earlier one would put the quad beneath those
    // added since. The new batch starts at the index that part fills next, which keeps its quads
    // contiguous.
    if (batchList.empty() || !suits(batchList.back()))
        batchList.push_back({.image = image,
                             .clip = clips.back(),
                             .additive = paint.additive,
                             .smooth = paint.smooth,
                             .first = quadList.size()});
    return batchList.back();
}

} // namespace engine

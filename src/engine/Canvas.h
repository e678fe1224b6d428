#pragma once

#include "engine/Geometry.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {

struct Image;
struct Picture;
struct Viewport;

/// How a quad is laid on what lies beneath it.
struct Paint {
    Color color{};
    float opacity = OPAQUE;
    bool additive = false;
    bool smooth = true;
};

/// The draw list of one frame. Consecutive quads of one texture become one draw call, and what is transparent or out
/// of sight is left out.
class Canvas {
public:
    /// Begins a frame. Nothing is drawn outside the design's window.
    void clear(const Viewport& viewport);

    /// Draws a picture whose untrimmed box runs from (0, 0) to its size, before `toWindow`.
    void picture(const Picture& picture, const Transform& toWindow, Color color, float opacity);
    void picture(const Picture& picture, const Transform& toWindow, const Paint& paint);
    /// Stretches a part of an image over a box.
    void part(const std::shared_ptr<const Image>& image, const Rect& source, const Rect& box, const Transform& toWindow,
              const Paint& paint);
    void fill(const Rect& rect, const Transform& toWindow, Color color, float opacity);
    /// The ends are in the window.
    void line(Vec2 from, Vec2 to, float width, Color color);

    void beginClip(const Rect& boxInWindow);
    void endClip();

    /// How many pixels a unit covers under a transform, along the axis that it stretches more.
    float pixelsPerUnit(const Transform& toWindow) const;

    // For the renderer. Places are in pixels, from the frame's top-left corner.

    struct Vertex {
        Vec2 place;
        Vec2 sample; ///< As a fraction of the image.
        Color color;
        std::uint8_t alpha;
    };
    using Quad = std::array<Vertex, 4>; ///< Its corners, in order around it.

    struct Clip {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Clip&) const = default;
    };

    struct Batch {
        std::shared_ptr<const Image> image; ///< Null for plain colour.
        Clip clip;
        bool additive = false;
        bool smooth = true;
        bool faded = false; ///< Whether any of its quads is less than opaque.
        std::size_t first = 0;
        std::size_t count = 0;
    };

    const std::vector<Quad>& quads() const { return quadList; }
    const std::vector<Batch>& batches() const { return batchList; }
    int drawCalls() const { return static_cast<int>(batchList.size()); }

private:
    bool inSight(const Quad& quad) const;
    Batch& batchFor(const std::shared_ptr<const Image>& image, const Paint& paint);

    Transform windowToPixels;
    std::vector<Clip> clips{{}};
    std::vector<Quad> quadList;
    std::vector<Batch> batchList;
};

} // namespace engine

#pragma once

#include "engine/Node.h"

#include <string>

namespace engine {

struct Picture;

/// One picture, anchored at its centre.
class Sprite : public Node {
public:
    /// `name` is a frame of a loaded sheet or a single image. A missing one is an error that names it.
    explicit Sprite(std::string_view name);

    /// Also takes the new picture's size.
    void setImage(std::string_view name);
    const std::string& image() const;

    bool mirrored = false; ///< Left to right.
    bool smooth = true;    ///< Cleared, the picture is sampled without filtering.

    void draw(Canvas& canvas, const Transform& toWindow, float shownOpacity) const override;
    std::optional<Appearance> appearance() const override;

private:
    std::shared_ptr<const Picture> picture;
};

inline Ref<Sprite> sprite(std::string_view name) {
    return make<Sprite>(name);
}

/// Holds many sprites of one image at one z, so that they are drawn in one call.
class SpriteBatch : public Node {
public:
    explicit SpriteBatch(std::string_view name) : image(name) {}
    Sprite* addSprite(const Placement& placement = {}) { return add(sprite(image), placement); }

private:
    std::string image;
};

/// An image stretched to any size: its corners keep theirs.
class NinePartImage : public Node {
public:
    NinePartImage(std::string_view name, Size stretchedSize);
    void draw(Canvas& canvas, const Transform& toWindow, float shownOpacity) const override;

private:
    std::shared_ptr<const Picture> picture;
};

} // namespace engine

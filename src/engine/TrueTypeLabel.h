#pragma once

#include "engine/Node.h"

#include <string>

namespace engine {

struct Image;

/// One line of text in a TrueType family, or in the fallback face when the family is not among the assets.
class TrueTypeLabel : public Node {
public:
    TrueTypeLabel(std::string text, std::string_view family, float fontSize);

    void setText(std::string text);

    void draw(Canvas& canvas, const Transform& toWindow, float shownOpacity) const override;
    std::optional<Appearance> appearance() const override;

private:
    class Face;

    float texelsPerUnit;
    std::shared_ptr<const Face> face;
    std::string content;
    std::shared_ptr<const Image> image;
};

} // namespace engine

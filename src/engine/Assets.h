#pragma once

#include "engine/Actions.h"
#include "engine/Geometry.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BitmapFont;
struct Image;
struct ParticleDefinition;

/// A frame of a sheet, or a single image.
struct Picture {
    std::string name;
    Size size; ///< Untrimmed, in design units.
    Rect box;  ///< What trimming left of it; empty when it is wholly transparent.
    std::shared_ptr<const Image> image;
    Rect source; ///< The part of the image that fills the box.
};

struct Animation {
    std::vector<std::string> frames;
    Seconds frameTime{};
};

/// Finds, loads and keeps what the game names. A missing asset is a std::runtime_error that names it.
class Assets {
public:
    explicit Assets(std::string root);

    /// Every asset is looked for in this folder of the root, whose images have `contentScale` pixels a unit.
    void useFolder(std::string_view folder, float contentScale);
    float contentScale() const { return pixelsPerUnit; }

    bool hasFile(std::string_view name) const;
    /// The file of an asset that exists.
    std::string path(std::string_view name) const;

    /// Replaces the loaded sprite sheets. A name may leave out its ".plist".
    void loadSheets(const std::vector<std::string>& names);
    /// The loaded sheets' images, for a renderer to fetch ahead of need.
    std::vector<std::shared_ptr<const Image>> sheetImages() const;

    std::shared_ptr<const Picture> picture(std::string_view name);
    bool hasPicture(std::string_view name) const;

    std::shared_ptr<const BitmapFont> font(std::string_view name);
    std::shared_ptr<const ParticleDefinition> particles(std::string_view name);

    void clearAnimations();
    void addAnimation(std::string name, Animation animation);
    const Animation& animation(std::string_view name) const;

private:
    template <class T>
    using ByName = std::map<std::string, T, std::less<>>;

    struct SingleImage {
        Size size;
        std::weak_ptr<const Picture> inUse;
        std::shared_ptr<const Picture> kept; ///< Only a small one: a large one goes with its last sprite.
    };

    std::string locate(std::string_view name) const;
    std::shared_ptr<const Picture> singleImage(std::string_view name);
    template <class T>
    std::shared_ptr<const T> loadOnce(ByName<std::shared_ptr<const T>>& loaded, std::string_view name);

    std::string root;
    std::string directory;
    float pixelsPerUnit = 1;
    ByName<std::shared_ptr<const Image>> sheets;
    ByName<std::shared_ptr<const Picture>> frames;
    ByName<SingleImage> singleImages;
    ByName<std::shared_ptr<const BitmapFont>> fonts;
    ByName<std::shared_ptr<const ParticleDefinition>> particleDefinitions;
    ByName<Animation> animations;
};

} // namespace engine

/*
 * Resolves asset names to files, pictures, fonts, particle definitions and animations, and holds
 * on to what it has loaded. useFolder comes first: it picks the directory and reads the list that
 * gives single images their sizes. loadSheets then fills the frames, which picture prefers to a
 * single image of the same name. Single images, fonts and particle definitions are loaded when
 * first asked for.
 */
#include "engine/Assets.h"

#include "engine/BitmapFont.h"
#include "engine/Image.h"
#include "engine/ParticleDefinition.h"
#include "engine/Plist.h"

#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::string_view SINGLE_IMAGE_LIST = "Pictures.plist";
// In square design units, not texels: a 200 by 50 image comes to 10000 and is still kept, a 101 by
// 100 one isn't.
constexpr float LARGEST_KEPT_AREA = 100 * 100;

[[noreturn]] void missing(std::string_view kind, std::string_view name) {
    throw std::runtime_error(fmt::format("Missing {}: {}", kind, name));
}

Size readSize(Plist::Value value) {
    const auto [width, height] = value.numbers<2>();
    return {width, height};
}

Rect readRect(Plist::Value value) {
    const auto [x, y, width, height] = value.numbers<4>();
    return {{x, y}, {width, height}};
}

Picture readFrame(std::string name, Plist::Value frame, ImageRef sheet) {
    const Size size = readSize(frame["size"]);
    Rect box = readRect(frame["box"]);
    // In a picture 100 high, a box at y 10 that is 30 high ends 40 from the top, so its origin
    // becomes 60, measured upwards.
    box.origin.y = size.height - box.top(); // The file measures from the top.
    return {std::move(name), size, box, std::move(sheet), readRect(frame["rect"])};
}

} // namespace

Assets::Assets(std::string root) : root(std::move(root)), directory(this->root) {}

// Assigning a fresh object drops all that was loaded or listed before, animations included.
// Pictures that callers still hold live on through their own pointers.
void Assets::useFolder(std::string_view folder, float contentScale) {
    *this = Assets(root);
    directory = fmt::format("{}/{}", root, folder);
    pixelsPerUnit = contentScale;
    Plist(path(SINGLE_IMAGE_LIST)).root().forEach([this](const char* name, Plist::Value size) {
        singleImages[name].size = readSize(size);
    });
}

std::string Assets::locate(std::string_view name) const {
    return fmt::format("{}/{}", directory, name);
}

bool Assets::hasFile(std::string_view name) const {
    std::error_code unreadable;
    // With the error code, a path that can't be examined counts as no file instead of throwing.
    return std::filesystem::is_regular_file(locate(name), unreadable);
}

std::string Assets::path(std::string_view name) const {
    if (!hasFile(name))
        missing("asset", locate(name));
    return locate(name);
}

void Assets::loadSheets(const std::vector<std::string>& names) {
    // Both maps are filled aside and moved in at the end, so a sheet that throws leaves the loaded
    // ones as they were. A frame name found in two sheets goes to the later one.
    decltype(sheets) newSheets;
    decltype(frames) newFrames;
    for (const std::string& name : names) {
        const Plist sheet(path(name.ends_with(".plist") ? name : name + ".plist"));
        // A sheet that stays keeps its image, and so its texture.
        const std::string texture = sheet["texture"].text();
        const ImageRef image = sheets.contains(texture) ? sheets.at(texture) : pngImage(path(texture));
        newSheets[texture] = image;
        sheet["frames"].forEach([&](const char* frameName, Plist::Value frame) {
            newFrames[frameName] = std::make_shared<Picture>(readFrame(frameName, frame, image));
        });
    }
    sheets = std::move(newSheets);
    frames = std::move(newFrames);
}

std::vector<ImageRef> Assets::sheetImages() const {
    std::vector<ImageRef> images;
    for (const auto& [name, image] : sheets)
        images.push_back(image);
    return images;
}

std::shared_ptr<const Picture> Assets::picture(std::string_view name) {
    const auto frame = frames.find(name);
    return frame != frames.end() ? frame->second : singleImage(name);
}

bool Assets::hasPicture(std::string_view name) const {
    return frames.contains(name) || singleImages.contains(name);
}

std::shared_ptr<const Picture> Assets::singleImage(std::string_view name) {
    const auto found = singleImages.find(name);
    if (found == singleImages.end())
        missing("picture", name);
    auto& [size, inUse, kept] = found->second;
    // While anyone holds the picture, all share it. A large one is freed with its last holder, and
    // the next request loads it again.
    if (auto shared = inUse.lock())
        return shared;

    const ImageRef image = pngImage(path(name));
    auto whole = std::make_shared<const Picture>(Picture{found->first, size, {{}, size}, image, {{}, image->texels}});
    inUse = whole;
    if (size.width * size.height <= LARGEST_KEPT_AREA)
        kept = whole;
    return whole;
}

template <class T>
std::shared_ptr<const T> Assets::loadOnce(ByName<std::shared_ptr<const T>>& loaded, std::string_view name) {
    auto found = loaded.find(name);
    // The object is built before the map gains an entry, so a constructor that throws leaves
    // nothing behind and the next call tries again.
    if (found == loaded.end())
        found = loaded.emplace(name, std::make_shared<T>(*this, name)).first;
    return found->second;
}

std::shared_ptr<const BitmapFont> Assets::font(std::string_view name) {
    return loadOnce(fonts, name);
}

std::shared_ptr<const ParticleDefinition> Assets::particles(std::string_view name) {
    return loadOnce(particleDefinitions, name);
}

void Assets::clearAnimations() {
    animations.clear();
}

// The sheets or the list that supply its frames must be loaded already. An animation of the same
// name is overwritten.
void Assets::addAnimation(std::string name, Animation animation) {
    for (const std::string& frame : animation.frames)
        if (!hasPicture(frame))
            missing("picture", frame);
    animations.insert_or_assign(std::move(name), std::move(animation));
}

const Animation& Assets::animation(std::string_view name) const {
    const auto found = animations.find(name);
    if (found == animations.end())
        missing("animation", name);
    return found->second;
}

} // namespace engine

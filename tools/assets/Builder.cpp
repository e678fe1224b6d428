/*
 * Fills one output folder for each device class from a single list of pictures. The steps of a
 * folder must keep their order: the drawing step leaves the sheets' frames in the cache folder,
 * from where the packing step loads them, and the clean-up comes last because it deletes what no
 * earlier step has registered as an output. Costly results go through the cache with a hash of
 * their inputs. Errors travel as exceptions and end the build.
 */
#include "assets/Builder.h"

#include "assets/BitmapFont.h"
#include "assets/Plist.h"
#include "assets/Sheets.h"

#include <fmt/format.h>

#include <atomic>
#include <set>
#include <utility>

namespace assets {
namespace {

struct DeviceClass {
    const char* folder;
    int scale;
};

constexpr std::array<DeviceClass, 2> DeviceClasses{{{"iphonehd", 2}, {"iphone", 1}}};
// In bytes, for one device class with the sheets of all languages together.
constexpr std::size_t SheetBudget = 64 << 20;

struct SheetGroup {
    std::string_view language;
    std::vector<std::string> names;
};

// The first group has an empty language, which matches the pictures outside the language sheets.
// Each language then adds one sheet, such as Spritesheet04_en.
std::vector<SheetGroup> sheetGroups() {
    std::vector<SheetGroup> groups{{{}, {"Spritesheet01", "Spritesheet02", "Spritesheet03"}}};
    for (const std::string_view language : Languages)
        groups.push_back({language, {fmt::format("Spritesheet04_{}", language)}});
    return groups;
}

/// Fills the folder of one device class.
class FolderBuilder {
public:
    FolderBuilder(const std::vector<Picture>& pictures, const Cache& cache, const Path& out, DeviceClass device)
        : pictures(pictures), cache(cache), folder(out / device.folder), frameFolder(cache.folder() / device.folder),
          scale(device.scale) {}

    std::size_t drawPictures() {
        // Atomic, since the parallel tasks all add to it.
        std::atomic<std::size_t> drawn = 0;
        parallelFor(pictures.size(), [&](std::size_t index) {
            const Picture& picture = pictures[index];
            drawn += cache.refresh(pathOf(picture), hashOf(picture.document), [&] {
                Image image = render(picture, scale);
                image.bleed();
                image.save(pathOf(picture));
            });
        });
        return drawn;
    }

    void listPictures() {
        writePlist(output("Pictures.plist"), [&](PlistDictionary sizes) {
            for (const Picture& picture : pictures)
                if (picture.home == Home::File) {
                    // Called only to register the file: drawPictures writes it through pathOf,
                    // which registers nothing, and removeLeftovers would delete it.
                    output(picture.name);
                    // The size is in units, so it is the same for every device class.
                    sizes.add(picture.name, fmt::format("{} {}", picture.size.width, picture.size.height));
                }
        });
    }

    void packSheets() {
        // Chains the name and document of each sheet picture, so a rename or a new order changes
        // the hash as well as a new drawing does.
        Hash inputs = 0;
        for (const Picture& picture : pictures)
            if (picture.home != Home::File)
                inputs = hashOf(picture.document, hashOf(pathOf(picture).filename().string(), inputs));
        std::vector<Path> files;
        for (const SheetGroup& group : sheetGroups())
            for (const std::string& name : group.names)
                files.insert(files.end(), {output(name + ".plist"), output(name + ".png")});

        // All the sheets are made together, so one changed frame packs every group again.
        refreshTogether(files, inputs, [&] {
            std::size_t bytes = 0;
            for (const SheetGroup& group : sheetGroups())
                bytes += writeSheets(loadFrames(group.language), group.names, folder);
            if (bytes > SheetBudget)
                throw std::runtime_error(fmt::format("the sheets take more than {} MiB", SheetBudget >> 20));
        });
    }

    void paintFonts(const SourceFile& source, const Typeface& face) {
        for (const pugi::xml_node drawing : source.xml.child("svg").children("svg")) {
            const Path name = drawing.attribute("id").value();
            // An id such as menu.fnt names the description, and its page becomes menu.png.
            const Path description = output(name), page = output(Path(name).replace_extension(".png"));
            blaming(source.path, [&] {
                // The font is built even when its files are current, because its fingerprint is
                // what tells.
                const BitmapFont font(drawing, source.library, face);
                refreshTogether({description, page}, font.fingerprint(), [&] { font.write(description, page, scale); });
            });
        }
    }

    void copy(const Path& source, const Path& name) {
        const std::string bytes = readFile(source);
        cache.refresh(output(name), hashOf(bytes), [&] { writeFile(folder / name, bytes); });
    }

    /// A picture that has left the sources must not live on in an old build.
    void removeLeftovers() const {
        // Only these extensions are looked at, so Fallback.ttf is left alone. The outputs are
        // those of this run: one limited to some topics keeps only their pictures.
        for (const char* extension : {".png", ".plist", ".fnt"})
            for (const Path& file : filesIn(folder, extension))
                if (!outputs.contains(file))
                    std::filesystem::remove(file);
    }

private:
    // Registering a name twice is harmless, as insert then gives the existing entry.
    Path output(const Path& name) { return *outputs.insert(folder / name).first; }

    // Pictures for sheets go to the cache folder, not to the output. The language in front keeps
    // equal names apart, as in en-title.png and es-title.png.
    Path pathOf(const Picture& picture) const {
        return picture.home == Home::File ? folder / picture.name
                                          : frameFolder / fmt::format("{}-{}", picture.language, picture.name);
    }

    /// For files that are made in one go: if any is out of date, all are made, once.
    void refreshTogether(const std::vector<Path>& files, Hash inputs, const std::function<void()>& make) const {
        // Shared by all the files, so if the first and third are out of date, the first one's turn
        // makes everything and the third one's does nothing.
        bool made = false;
        for (const Path& file : files)
            cache.refresh(file, inputs, [&] {
                if (!std::exchange(made, true))
                    make();
            });
    }

    std::vector<Frame> loadFrames(std::string_view language) const {
        std::vector<Frame> frames;
        for (const Picture& picture : pictures)
            if (picture.home != Home::File && picture.language == language)
                frames.push_back({&picture, {}});
        // All the frames are in the vector before the tasks start, so it no longer moves and each
        // task fills only its own image.
        parallelFor(frames.size(), [&](std::size_t i) { frames[i].image = Image::load(pathOf(*frames[i].picture)); });
        return frames;
    }

    const std::vector<Picture>& pictures;
    const Cache& cache;
    Path folder, frameFolder;
    int scale;
    std::set<Path> outputs;
};

} // namespace

Image render(const Picture& picture, int scale) {
    try {
        return Image::render(picture.document, picture.size, scale);
    } catch (const std::exception& error) {
        throw SourceError(picture.source, fmt::format("{}: {}", picture.name, error.what()));
    }
}

std::size_t build(const Path& artFolder, const Path& out, const std::vector<std::string>& topics) {
    Art art(artFolder);
    const std::vector<Picture> pictures = art.pictures(topics);
    // Refers into art, which must therefore live until the last font is painted.
    const SourceFile& fonts = art.open(artFolder / "fonts.svg");
    const std::vector<Path> particles = filesIn(artFolder, ".plist");
    for (const Path& file : particles) {
        // Parsed only to stop at a malformed file before anything is written; what gets copied
        // later is the file's own bytes.
        pugi::xml_document wellFormed;
        loadXml(wellFormed, file);
    }

    const Typeface face;
    // Both device classes use this cache, with a frame folder for each.
    const Cache cache(out);
    std::size_t drawn = 0;
    for (const DeviceClass device : DeviceClasses) {
        FolderBuilder builder(pictures, cache, out, device);
        drawn += builder.drawPictures();
        builder.listPictures();
        builder.packSheets();
        builder.paintFonts(fonts, face);
        builder.copy(face.file(), "Fallback.ttf");
        for (const Path& file : particles)
            builder.copy(file, file.filename());
        builder.removeLeftovers();
    }
    // Added up over the device classes, so a picture drawn anew for both counts twice.
    return drawn;
}

} // namespace assets

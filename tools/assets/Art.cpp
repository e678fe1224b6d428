/*
 * Turns the palette and the SVG sources into pictures with finished documents. The constructor
 * gathers the palette and the shared definitions, and open then gives each file a copy of them to
 * which its own are added. The pictures are first collected as orders, then checked for clashing
 * names, and only then instantiated in parallel. Definitions refer to nodes inside the opened
 * files, so the files stay in a list, whose elements don't move as it grows, and the results of
 * open are valid only while the Art lives.
 */
#include "assets/Art.h"

#include "assets/Typeface.h"

#include <fmt/format.h>

#include <algorithm>
#include <regex>

namespace assets {
namespace {

// Collects entries such as "--ink: #123456;" as ink with the value #123456. A later entry replaces
// an earlier one of the same name, even the preset face.
auto readPalette(const Path& file) {
    decltype(Library::palette) palette{{"face", Typeface::Family}};
    const std::string text = readFile(file);
    const std::regex entry(R"(--([\w-]+)\s*:\s*([^;]+);)");
    for (std::sregex_iterator match(text.begin(), text.end(), entry), end; match != end; ++match) {
        // Values are kept as plain text, and a reference to another entry would not be resolved
        // here.
        if (match->str(2).find("var(") != text.npos)
            throw SourceError(file, fmt::format("--{} is not a plain value", match->str(1)));
        palette[match->str(1)] = match->str(2);
    }
    return palette;
}

// Takes elements with an id at any depth below the root's defs. The library already holds the
// shared definitions, so a file can't redefine one of those either.
void addDefinitions(const SourceFile& file, Library& library) {
    for (const pugi::xpath_node& found : file.xml.select_nodes("/svg/defs//*[@id]")) {
        const std::string id = found.node().attribute("id").value();
        // try_emplace leaves an existing entry untouched, so the error can name the file that came
        // first.
        const auto [entry, isNew] = library.definitions.try_emplace(id, Definition{found.node(), file.path});
        if (!isNew)
            throw SourceError(file.path, fmt::format("#{} is also defined in {}", id, entry->second.file.string()));
    }
}

/// A picture whose document is still to be written.
struct Order {
    Picture picture;
    pugi::xml_node drawing;
    const Library* library;
    Scope scope;
};

Home homeOf(pugi::xml_node drawing) {
    // A missing attribute reads as an empty text and so ends in the error below.
    const std::string_view in = drawing.attribute("data-in").value();
    if (in == "file")
        return Home::File;
    if (in == "sheet")
        return Home::Sheet;
    if (in == "lang")
        return Home::LanguageSheet;
    throw std::runtime_error(fmt::format("{}: data-in must be file, sheet or lang", drawing.attribute("id").value()));
}

// Makes one order for each frame number. "walk##.png" with the numbers 3, 4 and 5 gives
// walk03.png, walk04.png and walk05.png, with t at 0, 0.5 and 1.
std::vector<Order> framesOf(const Order& animation, std::string_view ranges) {
    const std::size_t slot = animation.picture.name.find("##");
    if (slot == std::string::npos)
        throw std::runtime_error(animation.picture.name + ": an animation's name needs ## for the frame number");
    const std::vector<int> numbers = parseRanges(ranges);
    std::vector<Order> frames;
    for (const int number : numbers) {
        // The size is read before the frame is added, so it is this frame's index. The max keeps a
        // single frame from dividing by zero and gives it t = 0.
        const double t = static_cast<double>(frames.size()) / std::max<std::size_t>(1, numbers.size() - 1);
        Order& frame = frames.emplace_back(animation);
        frame.picture.name.replace(slot, 2, fmt::format("{:02}", number));
        frame.scope = {{"t", t}, {"n", static_cast<double>(number)}};
    }
    return frames;
}

// Multiplies a drawing by its frames and then, for a language sheet, by the languages: 3 frames in
// 2 languages make 6 orders.
void addOrders(const SourceFile& file, pugi::xml_node drawing, std::vector<Order>& orders) {
    const std::string name = drawing.attribute("id").value();
    const Size size{drawing.attribute("width").as_double(), drawing.attribute("height").as_double()};
    // A width or height that is missing reads as 0 and is refused here as well.
    if (!name.ends_with(".png") || name.find('/') != name.npos || size.width <= 0 || size.height <= 0)
        throw std::runtime_error(fmt::format("\"{}\" needs a .png file name, a width and a height", name));
    const Order still{{name, file.path, homeOf(drawing), size, {}, {}}, drawing, &file.library, {}};
    const auto ranges = drawing.attribute("data-frames");
    for (const Order& order : ranges ? framesOf(still, ranges.value()) : std::vector{still}) {
        if (order.picture.home != Home::LanguageSheet)
            orders.push_back(order);
        else
            for (const std::string_view language : Languages)
                orders.emplace_back(order).picture.language = language;
    }
}

void rejectDuplicates(const std::vector<Order>& orders) {
    std::map<std::string, Path> sources;
    for (const Order& order : orders) {
        const Picture& picture = order.picture;
        // The copies for the other languages share their name on purpose, so only those of the
        // first language are compared.
        if (picture.home == Home::LanguageSheet && picture.language != Languages[0])
            continue;
        if (const auto [entry, isNew] = sources.try_emplace(picture.name, picture.source); !isNew)
            throw SourceError(picture.source, fmt::format("{} is also in {}", picture.name, entry->second.string()));
    }
}

Picture fulfil(Order order) {
    Picture& picture = order.picture;
    // The error gains the file and the picture's name, without which a failure in a parallel task
    // could not be placed.
    try {
        picture.document = instantiate(order.drawing, *order.library, {picture.size, order.scope, picture.language});
    } catch (const std::exception& error) {
        throw SourceError(picture.source, fmt::format("{}: {}", picture.name, error.what()));
    }
    // picture is a reference into the parameter, so without the move the return would copy it.
    return std::move(picture);
}

} // namespace

void loadXml(pugi::xml_document& xml, const Path& file) {
    const std::string text = readFile(file);
    if (const pugi::xml_parse_result result = xml.load_buffer(text.data(), text.size()); !result) {
        const auto line = 1 + std::ranges::count(text.substr(0, result.offset), '\n');
        throw SourceError(file, fmt::format("line {}: {}", line, result.description()));
    }
}

Art::Art(const Path& folder) : folder(folder), shared{readPalette(folder / "palette.css"), {}} {
    // Each file's library holds all that came before it, so a shared file may use definitions from
    // earlier ones but not from later ones.
    for (const Path& file : filesIn(folder / "shared", ".svg"))
        shared = open(file).library;
}

const SourceFile& Art::open(const Path& path) {
    // The file takes its final place before it is read, because the definitions will point into
    // its xml.
    SourceFile& file = files.emplace_back();
    file.path = path;
    // A copy, so that this file's own definitions don't reach other files.
    file.library = shared;
    loadXml(file.xml, path);
    if (!file.xml.child("svg"))
        throw SourceError(path, "the root is not <svg>");
    addDefinitions(file, file.library);
    return file;
}

std::vector<Picture> Art::pictures(const std::vector<std::string>& topics) {
    std::vector<Path> paths = topics.empty() ? filesIn(folder / "pictures", ".svg") : std::vector<Path>{};
    for (const std::string& topic : topics)
        paths.push_back(folder / "pictures" / (topic + ".svg"));

    std::vector<Order> orders;
    for (const Path& path : paths) {
        const SourceFile& file = open(path);
        for (const pugi::xml_node drawing : file.xml.child("svg").children("svg"))
            blaming(path, [&] { addOrders(file, drawing, orders); });
    }
    rejectDuplicates(orders);

    // The slots exist beforehand and each task writes only its own, so no lock is needed and the
    // pictures keep the order of the drawings.
    std::vector<Picture> result(orders.size());
    parallelFor(orders.size(), [&](std::size_t index) { result[index] = fulfil(std::move(orders[index])); });
    return result;
}

} // namespace assets

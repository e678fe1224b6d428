/*
 * A drawing is written out as text in one pass, and each reference met on the way is noted in a
 * set. Once the drawing is finished, that set is drained: each definition is written by the same
 * code, which may note further references, until none are left. Variables live on a scope that
 * grows on entering an element and shrinks on leaving it. Faults are thrown, and those inside a
 * definition name the file it came from.
 */
#include "assets/Template.h"

#include <fmt/format.h>

#include <set>

namespace assets {
namespace {

/// Attributes that place a drawing in its file, and mean nothing once it stands alone.
bool isPlacement(std::string_view name) {
    return name == "x" || name == "y" || name == "width" || name == "height" || name.starts_with("xmlns");
}

// Parsed values arrive with their entities decoded, so they must be encoded again. One routine
// serves both text and attributes, although the quote matters only in attributes.
void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

class Writer {
public:
    Writer(const Library& library, Variant variant) : library(library), variant(std::move(variant)) {}

    std::string document(pugi::xml_node drawing) {
        // The drawing's own variables stay in sight of the definitions, which makes them templates.
        define(drawing.attribute("data-let").value(), variant.scope);
        const auto [width, height] = variant.size;
        out = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                          R"(viewBox="0 0 {} {}" preserveAspectRatio="none")",
                          width, height);
        // Attributes of the drawing's parent go on the outer element, where the drawing and the
        // definitions both inherit them. Its viewBox is left out because the variant's size has
        // already supplied one.
        for (const pugi::xml_attribute inherited : drawing.parent().attributes())
            if (!isPlacement(inherited.name()) && inherited.name() != std::string_view("viewBox"))
                attribute(inherited);
        out += fmt::format(R"(><svg width="{}" height="{}")", width, height);
        // A viewBox of the drawing itself does pass here, and so maps its own units onto the width
        // and height just written.
        for (const pugi::xml_attribute own : drawing.attributes())
            if (!isPlacement(own.name()))
                attribute(own);
        out += '>';
        children(drawing);
        out += "</svg><defs>";
        // Must follow the children, which fill `wanted` and record the ids that the drawing
        // supplies itself.
        definitions();
        return out + "</defs></svg>";
    }

private:
    void definitions() {
        while (!wanted.empty()) {
            const std::string id = wanted.extract(wanted.begin()).value();
            // Ids already in the document are skipped, which also ends cycles: if a refers to b
            // and b to a, the second request for a stops here.
            if (!written.insert(id).second)
                continue;
            const auto found = library.definitions.find(id);
            if (found == library.definitions.end())
                throw std::runtime_error(fmt::format("#{} is not defined", id));
            blaming(found->second.file, [&] { element(found->second.element); });
        }
    }

    void element(pugi::xml_node node) {
        if (const auto language = node.attribute("data-lang"); language && language.value() != variant.language)
            return;
        // Variables set by this element are seen by its condition, its attributes and its
        // children. Cutting the scope back to this length hides them from its siblings.
        const std::size_t outerScope = variant.scope.size();
        define(node.attribute("data-let").value(), variant.scope);
        if (const auto condition = node.attribute("data-if"); !condition || number(condition) > 0) {
            out.append("<").append(node.name());
            for (const pugi::xml_attribute each : node.attributes())
                attribute(each);
            out += '>';
            if (const auto count = node.attribute("data-repeat"))
                repeat(node, number(count));
            else
                children(node);
            out.append("</").append(node.name()).append(">");
        }
        variant.scope.resize(outerScope);
    }

    // Only the content is repeated, since the caller writes the tag once. A count of 2.5 gives
    // three passes, with i at 0, 1 and 2; zero or less gives none. The caller's resize removes i.
    void repeat(pugi::xml_node node, double count) {
        const std::size_t index = variant.scope.size();
        variant.scope.push_back({"i", 0.0});
        for (int i = 0; i < count; ++i) {
            // Reached by index each time, because nested elements add to the scope and may move
            // its entries.
            variant.scope[index].value = static_cast<double>(i);
            children(node);
        }
    }

    void children(pugi::xml_node parent) {
        for (const pugi::xml_node child : parent) {
            if (child.type() == pugi::node_element)
                element(child);
            else
                appendEscaped(out, resolve(child.value()));
        }
    }

    void attribute(pugi::xml_attribute source) {
        const std::string_view name = source.name();
        if (name.starts_with("data-"))
            return;
        const std::string value = resolve(source.value());
        if (name == "id")
            written.insert(value);
        else if (name.ends_with("href") && value.starts_with('#'))
            wanted.insert(value.substr(1));
        constexpr std::string_view Link = "url(#";
        // One value may hold several links: in "url(#a) url(#b)" the first name starts at 5 and
        // its bracket is at 6, giving a, and the search goes on from there to b.
        for (std::size_t at = 0; (at = value.find(Link, at)) != value.npos;) {
            at += Link.size();
            wanted.insert(value.substr(at, value.find(')', at) - at));
        }
        out.append(" ").append(name).append("=\"");
        appendEscaped(out, value);
        out += '"';
    }

    double number(pugi::xml_attribute source) const {
        return evaluate(interpolate(source.value(), variant.scope), variant.scope);
    }

    /// The text with its expressions worked out and its palette names replaced.
    std::string resolve(std::string_view source) const {
        constexpr std::string_view Lookup = "var(--";
        std::string text = interpolate(source, variant.scope);
        // Each search starts again from the front, so a palette entry may itself name another. In
        // "var(--ink)" the bracket is at 9, which leaves the 3 characters from 6 as the name.
        // Interpolation comes first, so an expression can form part of a name.
        for (std::size_t start; (start = text.find(Lookup)) != text.npos;) {
            const std::size_t end = text.find(')', start);
            const std::string name = text.substr(start + Lookup.size(), end - start - Lookup.size());
            const auto found = library.palette.find(name);
            if (end == text.npos || found == library.palette.end())
                throw std::runtime_error(fmt::format("--{} is not in the palette", name));
            text.replace(start, end + 1 - start, found->second);
        }
        return text;
    }

    const Library& library;
    Variant variant;
    std::string out;
    // Ids still to be looked up, and ids already in the document.
    std::set<std::string> wanted, written;
};

} // namespace

std::string instantiate(pugi::xml_node drawing, const Library& library, Variant variant) {
    return Writer(library, std::move(variant)).document(drawing);
}

} // namespace assets

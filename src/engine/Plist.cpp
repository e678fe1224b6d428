/*
 * Reads an XML property list in which a value is the sibling that follows its key element. Lookups
 * scan the keys in order, and errors carry the file's path, to which each value points.
 */
#include "engine/Plist.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace engine {

Plist::Plist(std::string path) : file(std::move(path)) {
    if (const pugi::xml_parse_result result = document.load_file(file.c_str()); !result)
        throw std::runtime_error(fmt::format("{}: {}", file, result.description()));
}

Plist::Value Plist::Value::operator[](std::string_view key) const {
    for (const pugi::xml_node entry : node.children("key"))
        if (key == entry.child_value())
            return {entry.next_sibling(), *file};
    throw std::runtime_error(fmt::format("{}: no \"{}\"", *file, key));
}

void Plist::Value::parse(std::span<float> values) const {
    std::string_view rest = node.child_value();
    for (float& value : values) {
        // from_chars doesn't skip spaces itself. When only spaces are left, find_first_not_of
        // gives npos, and min turns that into an empty rest, which fails below as a missing
        // number.
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error != std::errc{})
            throw std::runtime_error(fmt::format("{}: \"{}\" is not {} numbers", *file, text(), values.size()));
        // After the 1 of "1 2.5 3", the rest is " 2.5 3".
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    }
}

} // namespace engine

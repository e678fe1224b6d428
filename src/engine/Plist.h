#pragma once

#include <pugixml.hpp>

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// A property list whose values are texts and dictionaries. Anything missing or malformed is an error naming the file.
class Plist {
public:
    /// Valid while its list lives.
    class Value {
    public:
        Value(pugi::xml_node node, const std::string& file) : node(node), file(&file) {}

        Value operator[](std::string_view key) const;
        /// Calls `visit(key, value)` for each entry of a dictionary.
        template <class Visit>
        void forEach(Visit visit) const {
            for (const pugi::xml_node key : node.children("key"))
                visit(key.child_value(), Value(key.next_sibling(), *file));
        }

        std::string text() const { return node.child_value(); }
        float number() const { return numbers<1>()[0]; }
        /// Of a text such as "1 2.5 3".
        template <std::size_t Count>
        std::array<float, Count> numbers() const {
            std::array<float, Count> values{};
            parse(values);
            return values;
        }

    private:
        void parse(std::span<float> values) const;

        pugi::xml_node node;
        const std::string* file;
    };

    explicit Plist(std::string path);

    Value root() const { return {document.child("plist").child("dict"), file}; }
    Value operator[](std::string_view key) const { return root()[key]; }

private:
    std::string file;
    pugi::xml_document document;
};

} // namespace engine

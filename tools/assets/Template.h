// Turns a drawing of the sources into a plain SVG document that stands alone.
#pragma once

#include "assets/Expression.h"
#include "assets/Support.h"

#include <pugixml.hpp>

#include <map>

namespace assets {

struct Size {
    double width = 0, height = 0;
};

struct Definition {
    pugi::xml_node element;
    Path file;
};

/// What the drawings of one source file may refer to.
struct Library {
    std::map<std::string, std::string, std::less<>> palette;
    std::map<std::string, Definition, std::less<>> definitions;
};

struct Variant {
    Size size;
    Scope scope;
    std::string_view language;
};

/// Works out repeats, expressions and colours, and includes just the definitions that the drawing needs.
std::string instantiate(pugi::xml_node drawing, const Library& library, Variant variant);

} // namespace assets

// Writes property lists of strings and dictionaries.
#pragma once

#include "assets/Support.h"

#include <pugixml.hpp>

namespace assets {

struct PlistDictionary {
    pugi::xml_node node;

    void add(const std::string& key, const std::string& value);
    PlistDictionary addDictionary(const std::string& key);
};

void writePlist(const Path& file, const std::function<void(PlistDictionary)>& fill);

} // namespace assets

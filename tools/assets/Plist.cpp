/*
 * Builds a property list as an XML tree in memory and writes it out in one piece at the end.
 */
#include "assets/Plist.h"

#include <sstream>

namespace assets {

void PlistDictionary::add(const std::string& key, const std::string& value) {
    node.append_child("key").text() = key.c_str();
    node.append_child("string").text() = value.c_str();
}

PlistDictionary PlistDictionary::addDictionary(const std::string& key) {
    node.append_child("key").text() = key.c_str();
    return {node.append_child("dict")};
}

void writePlist(const Path& file, const std::function<void(PlistDictionary)>& fill) {
    pugi::xml_document xml;
    // The dictionaries are handles into `xml`, so `fill` must not keep them for later use.
    fill({xml.append_child("plist").append_child("dict")});
    std::ostringstream text;
    xml.save(text, " ");
    writeFile(file, text.view());
}

} // namespace assets

// The sources under art/, read into a list of pictures.
#pragma once

#include "assets/Template.h"

#include <array>
#include <list>

namespace assets {

constexpr std::array<std::string_view, 2> Languages{"en", "es"};

enum class Home { File, Sheet, LanguageSheet };

/// One still, or one frame of an animation, in one language.
struct Picture {
    std::string name;
    Path source;
    Home home = Home::File;
    Size size;
    std::string_view language; ///< empty outside the language sheets
    std::string document;
};

struct SourceFile {
    Path path;
    pugi::xml_document xml;
    Library library;
};

void loadXml(pugi::xml_document& xml, const Path& file);

class Art {
public:
    explicit Art(const Path& folder);

    /// The pictures of the named files of pictures/, or of them all if none is named.
    std::vector<Picture> pictures(const std::vector<std::string>& topics);

    /// Reads a file of drawings, which sees the shared definitions and its own.
    const SourceFile& open(const Path& file);

private:
    Path folder;
    Library shared;
    std::list<SourceFile> files; // definitions point into these
};

} // namespace assets

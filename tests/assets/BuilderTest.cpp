/*
 * Runs the asset build on small SVG trees in a temporary directory and checks the sheets, pictures
 * and property lists it leaves. The fixture supplies a palette, a shared box and an empty font
 * file. A test adds its pictures, calls build and reads the results back from the large output.
 */
#include "assets/Builder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <sstream>

using namespace assets;
using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;
namespace fs = std::filesystem;

namespace {

class Builder : public testing::Test {
protected:
    // The box takes its fill from --ink, so a red pixel shows that both the shared shape and the
    // palette arrived, and a new ink has to reach each picture that uses the box.
    Builder() {
        writeFile(art / "palette.css", ":root { --ink: #ff0000; }");
        writeSvg("shared/parts.svg", R"svg(<defs><rect id="box" width="4" height="3" fill="var(--ink)"/></defs>)svg");
        writeSvg("fonts.svg", "");
    }
    ~Builder() override { fs::remove_all(root); }

    void writeSvg(const Path& name, std::string_view body) {
        writeFile(art / name, fmt::format("<svg>{}</svg>", body));
    }

    // Finds the frame's key, steps to the element after it, and finds the field in there the same
    // way. A missing frame or field gives an empty string, which the tests use to check for
    // absence.
    std::string frameField(const std::string& sheet, std::string_view frame, std::string_view field) {
        pugi::xml_document xml;
        loadXml(xml, large / (sheet + ".plist"));
        const auto query =
            fmt::format("//key[.='{}']/following-sibling::*[1]/key[.='{}']/following-sibling::*[1]", frame, field);
        return xml.select_node(query.c_str()).node().text().get();
    }

    // The rect field holds four numbers parted by spaces: 10 20 8 6 would sample the pixel at (14,
    // 23).
    Pixel centreOf(const std::string& sheet, std::string_view frame) {
        Rect rect;
        std::istringstream(frameField(sheet, frame, "rect")) >> rect.x >> rect.y >> rect.width >> rect.height;
        return Image::load(large / (sheet + ".png")).at(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }

    // The process id keeps test runs at the same time apart. The root must be declared before the
    // paths built from it.
    const Path root = fs::temp_directory_path() / fmt::format("quadrello-assets-{}", getpid());
    const Path art = root / "art", out = root / "out", large = out / "iphonehd";
};

} // namespace

// Frames 1, 4 and 5 are asked for, so frame 2 must not exist. Frame 4 is the middle one, with t =
// 0.5 and n = 4, which puts the 4 by 3 box at (12, 4). Its trimmed box has half a point to spare
// on each side: 11.5 3.5 5 4.
TEST_F(Builder, PacksTrimmedFramesOfEachAnimationAndLanguage) {
    writeSvg("pictures/a.svg", R"(
        <svg id="Slide##.png" width="30" height="10" data-in="sheet" data-frames="1,4-5">
          <use href="#box" x="{2 + 20*t}" y="{n}"/>
        </svg>
        <svg id="Clear.png" width="7" height="5" data-in="sheet"/>
        <svg id="Word.png" width="4" height="3" data-in="lang">
          <rect data-lang="en" width="4" height="3" fill="blue"/><use data-lang="es" href="#box"/>
        </svg>)");
    build(art, out);

    EXPECT_EQ(frameField("Spritesheet01", "Slide04.png", "box"), "11.5 3.5 5 4");
    EXPECT_EQ(frameField("Spritesheet01", "Slide04.png", "size"), "30 10");
    EXPECT_EQ(frameField("Spritesheet01", "Slide02.png", "size"), "");
    // Nothing is drawn in this picture, so trimming leaves an empty rectangle, yet the frame is
    // still listed.
    EXPECT_EQ(frameField("Spritesheet01", "Clear.png", "rect"), "0 0 0 0");
    EXPECT_EQ(centreOf("Spritesheet01", "Slide05.png").red, 255);
    // The English word is blue and the Spanish one uses the red box, so the red channel tells the
    // two sheets apart.
    EXPECT_EQ(centreOf("Spritesheet04_en", "Word.png").red, 0);
    EXPECT_EQ(centreOf("Spritesheet04_es", "Word.png").red, 255);
}

TEST_F(Builder, SavesStraightAlphaWithColourBledOutwards) {
    writeSvg("pictures/a.svg",
             R"(<svg id="A.png" width="8.5" height="8" data-in="file"><use href="#box" opacity=".5"/></svg>)");
    build(art, out);

    const Image image = Image::load(large / "A.png");
    // Straight alpha keeps red at 255 under half opacity, where premultiplied colour would be
    // about 128. The transparent pixel at (8, 2) must be red too, so that smoothing at the edge
    // does not mix in another colour.
    EXPECT_EQ(image.at(2, 2).red, 255);
    EXPECT_NEAR(image.at(2, 2).alpha, 128, 1);
    EXPECT_EQ(image.at(8, 2).red, 255);
    EXPECT_EQ(image.at(8, 2).alpha, 0);
    // A width of 8.5 takes 9 whole pixels, while the property list keeps the exact size.
    EXPECT_EQ(Image::load(out / "iphone/A.png").width(), 9);
    EXPECT_THAT(readFile(large / "Pictures.plist"), HasSubstr("<string>8.5 8</string>"));
}

TEST_F(Builder, RedrawsOnlyWhatAChangeReaches) {
    writeSvg("pictures/a.svg", R"(<svg id="Boxed.png" width="4" height="3" data-in="sheet"><use href="#box"/></svg>)");
    writeSvg("pictures/b.svg", R"(<svg id="Plain.png" width="4" height="3" data-in="file"/>)");
    // The count is of drawings, not of files written: 4 for two new pictures, 0 for a repeat, and
    // 2 after the ink changes, since Plain.png does not use it.
    EXPECT_EQ(build(art, out), 4u);
    EXPECT_EQ(build(art, out), 0u);

    writeFile(art / "palette.css", ":root { --ink: #00ff00; }");
    EXPECT_EQ(build(art, out), 2u);
    EXPECT_EQ(centreOf("Spritesheet01", "Boxed.png").green, 255);

    fs::remove(large / "Spritesheet01.png");
    fs::remove(art / "pictures/b.svg");
    // The lost sheet must come back and the picture without a source must go, though nothing is
    // drawn again.
    EXPECT_EQ(build(art, out), 0u);
    EXPECT_TRUE(fs::exists(large / "Spritesheet01.png"));
    EXPECT_FALSE(fs::exists(large / "Plain.png"));
}

TEST_F(Builder, NamesTheFileOfABrokenSource) {
    const auto picture = [](std::string_view body, std::string_view name = "B.png") {
        return fmt::format(R"(<svg id="{}" width="4" height="3" data-in="file">{}</svg>)", name, body);
    };
    // Each body is paired with a text that the error must hold besides the name of the broken
    // file. The two cases that reuse an id, A.png and box, must also name the file that had it
    // first.
    const std::pair<std::string, const char*> cases[] = {
        {picture("\n<g>"), "line 2"},
        {picture(R"(<use href="#nowhere"/>)"), "#nowhere"},
        {picture(R"svg(<rect fill="url(#nothing)"/>)svg"), "#nothing"},
        {picture(R"svg(<rect fill="var(--puce)"/>)svg"), "--puce"},
        {picture(R"(<rect x="{t}"/>)"), "'t'"},
        {picture("", "A.png"), "a.svg"},
        {R"(<defs><g id="box"/></defs>)", "parts.svg"},
        {R"(<svg id="B.png" width="4" height="3"/>)", "data-in"},
    };
    writeSvg("pictures/a.svg", picture("", "A.png"));
    // Each round overwrites the same file, so one fault is present at a time.
    for (const auto& [body, fault] : cases) {
        writeSvg("pictures/broken.svg", body);
        EXPECT_THAT([&] { build(art, out); },
                    ThrowsMessage<SourceError>(AllOf(HasSubstr("broken.svg"), HasSubstr(fault))));
    }
}

/*
 * Gives drawing and action tests a complete engine that works on files written afresh for each
 * test. The constructor writes the pictures, a sprite sheet and a font into a temporary folder,
 * loads the sheet and starts an empty scene. Tests then add nodes to that scene, advance the
 * engine and collect what it draws on one shared canvas.
 */
#pragma once

#include "driver/ScriptedHost.h"
#include "engine/Assets.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Sdl.h"
#include "support/TempDir.h"

#include <SDL_image.h>
#include <gmock/gmock.h>

#include <fstream>

/// An engine with a window of 100 x 100 units, and a few assets simple enough to reckon with, at two pixels a unit.
class DrawingTest : public testing::Test {
protected:
    static constexpr engine::Size WINDOW{100, 100};
    static constexpr engine::Color RED{255, 0, 0};
    static constexpr engine::Color GREEN{0, 255, 0};
    static constexpr engine::Color BLUE{0, 0, 255};

    DrawingTest() {
        std::filesystem::create_directory(folder);
        // These sizes are in units and hold whatever the image measures: both files are painted
        // with 40 x 20 pixels.
        write("Pictures.plist", "<plist><dict><key>Backdrop.png</key><string>100 110</string>"
                                "<key>Dot.png</key><string>42.5 42.5</string></dict></plist>");
        paint("Backdrop.png", BLUE, BLUE);
        paint("Dot.png", GREEN, GREEN);

        // Of the 40 x 40 frame, only 20 x 10 at the top left is not transparent.
        write("Sheet.plist", "<plist><dict><key>texture</key><string>Sheet.png</string><key>frames</key><dict>" +
                                 frame("Flag.png", "0 0 40 20", "0 0 20 10") +
                                 frame("Empty.png", "0 0 0 0", "0 0 0 0") + "</dict></dict></plist>");
        paint("Sheet.png", RED, GREEN);

        // Each character is 10 units wide and a line is 20 high.
        std::string font = "common lineHeight=40\npage id=0 file=\"Font.png\"\nchar id=32 width=0 xadvance=20\n"
                           "kerning first=98 second=97 amount=-4\n";
        // Font measures are in pixels, so an advance of 20 makes 10 units. The kerning above draws
        // an 'a' after a 'b' 4 pixels, or 2 units, closer.
        for (const int character : {U'a', U'b', U'?', U'ñ'})
            font +=
                "char id=" + std::to_string(character) + " x=2 y=2 width=8 height=8 xoffset=1 yoffset=1 xadvance=20\n";
        write("Font.fnt", font);
        paint("Font.png", engine::WHITE, engine::WHITE);

        // The files must be written by now, since loading a sheet that is missing throws.
        assets.useFolder("art", 2);
        assets.loadSheets({"Sheet"});
        engine.setDesignSize(WINDOW, WINDOW);
        engine::replaceScene(engine::sceneOf<engine::Layer>());
        // A frame of no length lets the new scene take over before a test asks for its screen.
        engine.advance({});
    }

    engine::Layer& screen() { return engine.runningScene()->screen(); }

    // Each call refills the same canvas, so a reference from an earlier call shows the newer
    // drawing.
    const engine::Canvas& drawn() {
        canvas.clear(engine.viewport());
        engine.draw(canvas);
        return canvas;
    }

    // The temporary stream closes at the end of the statement, so the file is complete when the
    // call returns.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    /// An image of 40 x 20 pixels, with a colour for each half.
    void paint(const std::string& name, engine::Color left, engine::Color right) {
        const auto image = engine::sdl::own(SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 0, SDL_PIXELFORMAT_RGB24), name);
        for (const auto& [half, color] : {std::pair{SDL_Rect{0, 0, 20, 20}, left}, {SDL_Rect{20, 0, 20, 20}, right}})
            SDL_FillRect(image.get(), &half, SDL_MapRGB(image->format, color.r, color.g, color.b));
        IMG_SavePNG(image.get(), (folder / name).c_str());
    }

    // The rect is the place in the sheet, in pixels; the box is the visible part within the 40 x
    // 40 frame, in units. The flag's 40 x 20 pixels thus fill 20 x 10 units.
    static std::string frame(const std::string& name, const std::string& rect, const std::string& box) {
        return "<key>" + name + "</key><dict><key>rect</key><string>" + rect + "</string><key>box</key><string>" + box +
               "</string><key>size</key><string>40 40</string></dict>";
    }

    // The order of these members matters: each is built from those above it, and the directory,
    // being first, is destroyed last, after the store and the engine.
    TempDir root;
    std::filesystem::path folder = root.path() / "art";
    engine::Assets assets{root.path()};
    ScriptedHost device{assets, false};
    engine::KeyValueStore store{root.path() / "store.db"};
    engine::Engine engine{{device, device, assets, store, WINDOW}};
    engine::Canvas canvas;
};

// The named frame animations, which the screens play by name.

#include "screens/Loader.h"

#include "engine/Assets.h"

#include <array>

#include <fmt/format.h>

namespace {

/// The frames "<stem>NN.png" from `first` to `last`, each shown `times` in a row.
struct FrameRun {
    std::string_view stem;
    int first = 1;
    // The defaults make an unfilled run empty: counting from 1 to 0 yields no frame. So a recipe
    // may fill one, two or three of its runs.
    int last = 0;
    int times = 1;
};

// The runs are joined in order, which lets a recipe skip numbers or slow down one stretch without
// listing each frame.
struct AnimationRecipe {
    std::string_view name;
    Seconds frameTime;
    std::array<FrameRun, 3> runs;
};

// The screens ask for these names as strings, as the menu's logo does with LOGO_BRIGHT, so a
// renamed row needs its users changed too. Rows with several runs mostly jump over a number:
// ANIMATION_POWERUP_TO_BLUE leaves out 09, which gives 8 + 19 = 27 frames, or 1.08 s at 40 ms.
constexpr AnimationRecipe ANIMATIONS[] = {
    {"ANIMATION_PIECE_RED_COMPLETE", 50ms, {{{"RojoCompleto", 1, 13}}}},
    {"ANIMATION_PIECE_BLUE_COMPLETE", 50ms, {{{"AzulCompleto", 1, 13}}}},
    {"ANIMATION_PIECE_BLUE_TO_RED", 40ms, {{{"AzulRojo", 1, 23}}}},
    {"ANIMATION_PIECE_RED_TO_BLUE", 40ms, {{{"RojoAzul", 1, 24}}}},
    {"ANIMATION_PIECE_RED_EXPLOSION", 50ms, {{{"CrackRojo", 1, 14}}}},
    {"ANIMATION_PIECE_BLUE_EXPLOSION", 50ms, {{{"CrackAzul", 1, 14}}}},
    {"ANIMATION_ITEM_ACTION", 50ms, {{{"ItemAction", 1, 8}}}},
    {"ANIMATION_LINE_HORIZONTAL", 40ms, {{{"Linea", 1, 16}}}},
    {"ANIMATION_LINE_VERTICAL", 40ms, {{{"Columna", 1, 15}}}},
    {"SQUARE_BRIGHT", 40ms, {{{"Bright", 1, 3, 2}, {"Bright", 4, 9}}}},
    {"LOGO_BRIGHT", 40ms, {{{"LogoBrilloPortada", 1, 21}}}},
    {"PU_ROULETTE", 40ms, {{{"Ruleta", 1, 3}}}},
    {"ANIMATION_BOMB_EXPLOSION", 40ms, {{{"ItemBomba", 2, 21}}}},
    {"ANIMATION_POWERUP_TO_BLUE", 40ms, {{{"GiroCruzAzul", 1, 8}, {"GiroCruzAzul", 10, 28}}}},
    {"ANIMATION_POWERUP_TO_RED", 40ms, {{{"GiroCruzRojo", 1, 8}, {"GiroCruzRojo", 10, 28}}}},
    {"ANIMATION_POWERUP_TO_NOTHING", 40ms, {{{"GiroCruzNada", 1, 8}, {"GiroNada", 9, 13}}}},
    {"ANIMATION_BOMB_CROSS", 40ms, {{{"BombaCruz", 1, 22}}}},
    {"ANIMATION_POWERUP_NORMAL_TO_RED", 40ms, {{{"GiroRojo", 1, 2}, {"GiroRojo", 4, 8}, {"GiroRojo", 10, 28}}}},
    {"ANIMATION_POWERUP_NORMAL_TO_BLUE", 40ms, {{{"GiroAzul", 1, 27}}}},
    {"ANIMATION_POWERUP_NORMAL_TO_NOTHING", 40ms, {{{"GiroNada", 1, 13}}}},
    {"ANIMATION_POWERUP_EXTRA_BLUE", 40ms, {{{"CuadradoExtraAzul", 1, 26}}}},
    {"ANIMATION_POWERUP_EXTRA_RED", 40ms, {{{"CuadradoExtra", 1, 26}}}},
};

Animation build(const AnimationRecipe& recipe) {
    Animation animation{.frameTime = recipe.frameTime};
    for (const FrameRun& run : recipe.runs) {
        // Both ends are included, and the number is padded to two digits. SQUARE_BRIGHT thus
        // becomes Bright01, 01, 02, 02, 03, 03 and then 04 to 09 once each: 12 frames in 0.48 s.
        for (int number = run.first; number <= run.last; ++number)
            animation.frames.insert(animation.frames.end(), run.times, fmt::format("{}{:02}.png", run.stem, number));
    }
    return animation;
}

} // namespace

// Called by initResources once the sheets are loaded and the old animations cleared.
void Loader::loadItems() {
    for (const AnimationRecipe& recipe : ANIMATIONS)
        assets().addAnimation(std::string(recipe.name), build(recipe));
}

/*
 * Assembles a bar of three buttons from a table of usual positions, which each Button may
 * override. The constructor places the bar at rest on the bottom edge; slideInFrom is optional and
 * moves it out sideways before bringing it back to the centre.
 */
#include "screens/widgets/BottomBar.h"

#include "screens/widgets/Buttons.h"

namespace {

struct SlotLayout {
    Vec2 button;
    Vec2 icon;
    Vec2 text;
};

// Indexed by Slot. The middle slot has no usual icon place, so an icon given there without
// `iconAt` lands at {0, 0}.
constexpr std::array<SlotLayout, 3> SLOTS{{
    {{-86, -11}, {10, 38}, {59, 30}},
    {{4, -11}, {}, {44, 30}},
    {{94, -11}, {80, 38}, {29, 30}},
}};

} // namespace

BottomBar::BottomBar(const Button& left, const Button& middle, const Button& right)
    : panel(add(sprite("CartelaVictoria.png"))) {
    position = {DataCache::WIN_WIDTH_CENTER, panel->height() / 2};
    addSlot(LEFT, left);
    addSlot(MIDDLE, middle);
    addSlot(RIGHT, right);
}

void BottomBar::addSlot(Slot slot, const Button& button) {
    const SlotLayout& layout = SLOTS[slot];
    Ref<Sprite> area = sprite("FakeEndSceneButton.png");
    // Without an icon the slot's entry stays null, and icon() returns that null to the caller.
    if (!button.icon.empty())
        icons[slot] = area->add(sprite(button.icon), {.at = button.iconAt.value_or(layout.icon)});
    captions[slot] = area->add(label(button.text, {.scale = 0.45, .fit = {button.textWidth}}),
                               {.at = button.textAt.value_or(layout.text), .anchor = button.textAnchor});
    addButton(*this, scaleButton(area, button.onTap), {.at = layout.button});
}

void BottomBar::slideInFrom(Edge edge) {
    // More than the half width needed to hide a centred bar. A panel 300 wide starts with its
    // centre 320 beyond the edge.
    const float clearance = panel->width() + 20;
    slideInFrom(edge == Edge::Left ? -clearance : DataCache::WIN_WIDTH + clearance);
}

void BottomBar::slideInFrom(float startX) {
    // Only x jumps; the height set by the constructor is kept.
    position.x = startX;
    run(moveTo(0.7s, {DataCache::WIN_WIDTH_CENTER, position.y}, elasticOut(0.7f)));
}

void BottomBar::addInfoButton(float y, Callback onTap) {
    Ref<Sprite> pill = sprite("BotonInfoItems.png");
    addCaption(*pill, {"Power-Ups INFO", {.scale = 0.5}, {0, -0.1f * pill->height()}});
    addButton(*this, scaleButton(pill, std::move(onTap)), {.at = Vec2{0, y}});
}

Sprite* addMenuBackground(Node& screen) {
    constexpr int BACKGROUND_TAG = 10;
    Sprite* background = screen.add(sprite("FondoModos.png"), {.at = fromCentre()});
    background->tag = BACKGROUND_TAG;
    return background;
}

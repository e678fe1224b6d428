#include "screens/widgets/TabStrip.h"

#include "screens/widgets/Buttons.h"

TabStrip::TabStrip(const std::array<Tab, 3>& tabs, float textScale) {
    for (int i = 0; i < 3; ++i) {
        const float side = static_cast<float>(i - 1);
        Ref<Sprite> area = sprite("FakeButton75x45.png");
        // The outer plates lean in by a point, which closes the gaps between the three.
        plates[i] = area->add(sprite("SeccionTienda.png"), {.at = fromCentre(*area, -side)});
        addCaption(*area, {localizedString(tabs[i].text), {.scale = textScale}, {-side, -2}});
        addButton(*this, scaleButton(area, tabs[i].onTap), {.at = Vec2{side * area->width(), 0}});
    }
}

void TabStrip::highlight(int index) {
    for (int i = 0; i < 3; ++i)
        plates[i]->setImage(i == index ? "TiendaDestacado.png" : "SeccionTienda.png");
}

/*
 * Layers the panel, the sign at z 2 and the close button at z 3; the lettering is the sign's child
 * and so moves with it.
 */
#include "screens/widgets/SignedPage.h"

#include "screens/widgets/Buttons.h"

void buildSignedPage(Node& page, std::string_view lettering, float closeX, Callback onClose) {
    page.add(sprite("FondoShop.png"), {.at = fromCentre(0, 20)});
    Sprite* sign = page.add(sprite("CartelShopSuelto.png"), {.at = fromCentre(0, 150), .z = 2});
    sign->add(sprite(lettering), {.at = fromCentre(*sign, -7, 25)});
    addButton(page, scaleButton("AspaShop.png", std::move(onClose)), {.at = fromCentre(closeX, 180), .z = 3});
}

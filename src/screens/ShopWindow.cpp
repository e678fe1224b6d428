/*
 * Builds the product display once, then only changes its parts as products come and go. present
 * switches to another product and ends in updatePurchasedVisibility, which can also be called
 * alone after a purchase to refresh without the flash. The window does not remember the product,
 * so the caller passes it each time, and taps go straight to the callbacks.
 */
#include "screens/ShopWindow.h"

#include "core/Catalog.h"
#include "screens/widgets/Buttons.h"
#include "screens/widgets/Motion.h"

namespace {
constexpr Color GREY{127, 127, 127};
}

ShopWindow::ShopWindow(const std::function<void(int)>& onPage, Callback onBuy) {
    add(sprite("FondoProducto.png"));
    pedestal = add(sprite("BaseProductoItems.png"), {.hidden = true});
    picture = add(sprite("ProfileOliver.png"));
    lock = add(sprite("Locker.png"), {.at = Vec2{0, 12}, .hidden = true, .z = 2});
    glare = add(sprite("ProductFlash.png"), {.opacity = 0});
    add(sprite("ContenedorShop.png"), {.at = Vec2{0, -60}});
    price = add(label("", {.scale = 0.5, .fit = {104}}), {.at = Vec2{10, -50}});
    name = add(label("", {.scale = 0.5, .color = GREY, .fit = {142}}), {.at = Vec2{0, -75}});
    // Each arrow captures its own copy of `onPage`, because the parameter is a reference that may
    // be gone by the time of a tap.
    addButton(*this, scaleButton("FlechaIzquierda.png", [onPage] { onPage(-1); }), {.at = Vec2{-95, -75}});
    addButton(*this, scaleButton("FlechaDerecha.png", [onPage] { onPage(+1); }), {.at = Vec2{95, -75}});
    addButton(*this, wideButton(localizedString(STRINGS::BUY_NOW), 0.65f, std::move(onBuy)), {.at = Vec2{0, -150}});
    buildAmountBox();
}

void ShopWindow::buildAmountBox() {
    amountBox = add(sprite("FondoCantidadItems.png"), {.at = Vec2{-50, -107}});
    amount = addCaption(*amountBox, {"0", {.scale = 0.4, .color = GREY}, {-1, -2}});
    amountBox->add(label(localizedString(STRINGS::AMOUNT), {.scale = 0.6}),
                   {.at = fromCentre(*amountBox, 25, -2), .anchor = Anchor::LEFT});
}

void ShopWindow::present(const ShopProduct& product, StoreTab tab) {
    flash(*glare, 0.3s);
    // The pedestal and the amount box belong to the power-ups tab only.
    pedestal->visible = amountBox->visible = tab == StoreTab::PowerUps;
    picture->setImage(product.image);
    name->setText(product.name());
    updatePurchasedVisibility(product);
}

void ShopWindow::updatePurchasedVisibility(const ShopProduct& product) {
    lock->visible = product.isLocked();
    price->setText(product.isOwned() ? localizedString(STRINGS::BOUGHT) : groupedNumber(product.price));
    // Character bundles carry a power-up too, so their stock is also written, but into a box that
    // present keeps hidden on their tab. Without a power-up the old number stays.
    if (product.powerUp != POWER_UP::NONE)
        setLabelNumber(*amount, DataOnlineCache::iOnlinePuQuant[stockSlotOf(product.powerUp)]);
}

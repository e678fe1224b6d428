#pragma once

#include "core/Game.h"
#include "screens/ShopProducts.h"

/// The store's display of one product, with the arrows and the Buy now button. Its origin is the picture's centre.
class ShopWindow : public Node {
public:
    /// `onPage` gets -1 from the left arrow and +1 from the right.
    ShopWindow(const std::function<void(int)>& onPage, Callback onBuy);

    /// Changes to a product, behind a flash.
    void present(const ShopProduct& product, StoreTab tab);
    /// Refreshes what a purchase changes: the lock, the price and the amount owned.
    void updatePurchasedVisibility(const ShopProduct& product);

    const Node& productPicture() const { return *picture; }

private:
    void buildAmountBox();

    Sprite* pedestal;
    Sprite* picture;
    Sprite* lock;
    Sprite* glare;
    Label* price;
    Label* name;
    Sprite* amountBox;
    Label* amount;
};

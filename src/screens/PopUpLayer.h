#pragma once

#include "core/Game.h"
#include "screens/widgets/OverlayFrame.h"

class ShopLayer;

/// A message with one or two buttons. It shows as soon as it is made, and removes itself when it closes:
///
///     add(make<PopUpLayer>(PopUpLayer::Content{.message = "Are you sure?", .first = {"YES", [this] { abandon(); }}}),
///     19);
class PopUpLayer : public Layer {
public:
    struct Button {
        std::string text{};
        Callback action{};
        bool closes = true;
        Seconds wait = 0s; ///< Between the press and the action.
    };

    struct Content {
        std::string message;
        bool hasCloseButton = true;
        Button first;
        Button second{}; ///< Built only when it has an action.
        float messageScale = 0.5f;
        /// Makes it the store's sign-in question: the first button opens the login panel, and that panel this store.
        ShopLayer* store = nullptr;
    };

    explicit PopUpLayer(Content content);

    void close();

private:
    void buildButtons();
    void show();
    void goToButton01();
    void goToButton02();
    void press(const Button& button);
    void openLogin();

    Content content;
    OverlayFrame frame;
    /// Set from the first frame, and cleared only by `close`.
    bool buttonsEnabled = false;
};

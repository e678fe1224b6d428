/*
 * Builds a speech bubble from three images, the middle one stretched to the height of the wrapped
 * text and the others set at its ends. The text is measured first, because the pieces are placed
 * by its height.
 */
#include "online/ChatBubble.h"

ChatBubble::ChatBubble(const std::string& text, bool fromOpponent) {
    constexpr Color OWN_TINT{242, 252, 228};

    const Ref<Label> words =
        label(text, {.scale = 0.3, .color = CHAT_INK, .wrap = 165, .align = Align::Left, .breaksAnywhere = true});
    const float bodyHeight = words->height() * words->scale.y;

    Node* inner = add(make<Node>());
    const auto addPiece = [&](std::string_view image, float y, float anchorY) {
        Sprite* piece = inner->add(sprite(image), {.at = Vec2{0, y}, .anchor = Vec2{0, anchorY}});
        piece->color = fromOpponent ? WHITE : OWN_TINT;
        piece->mirrored = fromOpponent;
        piece->smooth = false; // Filtering would show the seams.
        return piece;
    };
    body = addPiece("Bocadillo_02.png", 0, 0.5);
    body->scale.y = bodyHeight;
    // The ends overlap the body by one unit: with a bodyHeight of 40 the body reaches from -20 to
    // 20, and the top starts at 19.
    top = addPiece("Bocadillo_01.png", bodyHeight / 2 - 1, 0);
    bottom = addPiece("Bocadillo_03.png", 1 - bodyHeight / 2, 1);
    inner->add(words, {.at = Vec2{fromOpponent ? 20 : 12, 7}, .anchor = Anchor::LEFT});

    size = getContentSize();
    inner->position = {fromOpponent ? 0 : 20, height() / 2 - 5};
}

Size ChatBubble::getContentSize() const {
    return {body->width() * body->scale.x, body->height() * body->scale.y + top->height() + bottom->height()};
}

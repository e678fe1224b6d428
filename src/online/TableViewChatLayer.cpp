#include "online/TableViewChatLayer.h"

#include "screens/widgets/Buttons.h"

#include <algorithm>

namespace {

/// A list that is shorter than its view would rest at the top, so a blank row fills the difference.
std::vector<Ref<Node>> padded(std::vector<Ref<Node>> bubbles, float room) {
    for (const Ref<Node>& bubble : bubbles)
        room -= bubble->height();
    Ref<Node> blank = make<Node>();
    blank->size.height = std::max(room, 0.0f);
    bubbles.insert(bubbles.begin(), std::move(blank));
    return bubbles;
}

} // namespace

TableViewChatLayer::TableViewChatLayer(std::vector<Ref<Node>> bubbles, Size viewSize)
    : TableView(viewSize, padded(std::move(bubbles), viewSize.height), TOPMOST_PRIORITY - 1) {
    setOffset(0);
}

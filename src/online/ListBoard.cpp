/*
 * Swaps what one board shows: clear() strips off the previous view, then showStatus(), showList()
 * or showRival() puts up the next. The rival's card is held by a Ref, so it outlives its removal
 * and can be added again, while a list is replaced by a new one. The two free functions slide
 * nodes in and away.
 */
#include "online/ListBoard.h"

ListBoard::ListBoard(const Layout& layout, const std::array<TabStrip::Tab, 3>& tabs, RivalView::Taps rivalTaps)
    : Sprite(layout.image), status(add(label("", {.scale = 0.4, .color = {152, 134, 94}, .fit = {196}}),
                                       {.at = fromCentre(*this, 0, layout.statusY), .z = 1})),
      rival(make<RivalView>(layout.rivalButton, std::move(rivalTaps))), layout(layout),
      tabStrip(add(make<TabStrip>(tabs, 0.4f), {.at = fromCentre(*this, 0, layout.tabsY), .z = 7})) {}

void ListBoard::clear(int litTab) {
    stopLoading();
    tabStrip->highlight(litTab);
    status->visible = false;
    rival->removeFromParent();
    if (list)
        std::exchange(list, nullptr)->removeFromParent();
}

void ListBoard::showStatus(const std::string& text) {
    status->setText(text);
    status->visible = true;
}

void ListBoard::showList(Ref<TableViewLayer> made, int z) {
    status->visible = false;
    if (list)
        list->removeFromParent();
    list = add(std::move(made), {.at = fromCentre(*this, -93, layout.listY), .z = z});
}

void ListBoard::showRival() {
    add(rival, {.at = fromCentre(*this, 0, layout.rivalY)});
    fadeInTree(*rival);
}

bool ListBoard::showPullHint() {
    using enum TableViewLayer::Pull;
    // Needs a list on the board: `list` is null after clear().
    if (list->pull() == None)
        return false;
    showStatus(localizedString(list->pull() == Full ? STRINGS::DROP_TO_REFRESH : STRINGS::SWIPE_TO_REFRESH));
    return true;
}

// The anchor is the edge that enters first. A board 300 wide coming from the left starts with its
// right edge at x = -20 and stops with it 150 right of the window's centre, so it rests centred.
void slideBoardIn(Node& board, Edge from, float rise) {
    const bool fromLeft = from == Edge::Left;
    const Vec2 rest = fromCentre(fromLeft ? board.width() / 2 : -board.width() / 2, rise);
    board.anchor = fromLeft ? Anchor::RIGHT : Anchor::LEFT;
    board.position = {fromLeft ? -20 : DataCache::WIN_WIDTH + 20, rest.y};
    slideAndBounce(board, {.to = rest});
}

void slideAwayTo(Node& node, float x) {
    // A slide-in that is still running would add to this move.
    node.stopActions();
    node.run(moveTo(1.2s, {x, node.position.y}, elasticOut(0.7f)));
}

#include "online/TableViewLayer.h"

#include "online/ListedPlayer.h"

TableViewLayer::TableViewLayer(std::vector<Ref<Node>> rows, OnTap onTap)
    : TableView({blankRow()->width(), 220}, std::move(rows)), restOffset(offset()) {
    onRowShown = [](Node& row) { fadeInTree(row, false); };
    onRowTouched = [onTap = std::move(onTap)](int row, Vec2 point) {
        DataCache::XTouchCell = static_cast<int>(point.x);
        const bool left = static_cast<float>(DataCache::XTouchCell) < DataCache::WIN_WIDTH_CENTER;
        onTap(static_cast<std::size_t>(row), left ? Half::Left : Half::Right);
    };
}

TableViewLayer::Pull TableViewLayer::pull() const {
    const float distance = restOffset - offset();
    return distance > 30 ? Pull::Full : distance > 10 ? Pull::Begun : Pull::None;
}

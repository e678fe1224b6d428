#pragma once

#include "core/Game.h"
#include "engine/TableView.h"

/// The chat's list of bubbles, with the newest at its bottom edge.
class TableViewChatLayer : public TableView {
public:
    TableViewChatLayer(std::vector<Ref<Node>> bubbles, Size viewSize);
};

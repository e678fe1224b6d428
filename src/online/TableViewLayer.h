#pragma once

#include "core/Game.h"
#include "engine/TableView.h"

/// The list of the lobby and of the player search. It fades its rows in, and tells which half of one was tapped.
class TableViewLayer : public TableView {
public:
    enum class Half { Left, Right };
    /// How far the list has been pulled down: too little to notice, a little, or far enough to refresh it.
    enum class Pull { None, Begun, Full };

    using OnTap = std::function<void(std::size_t row, Half half)>;

    TableViewLayer(std::vector<Ref<Node>> rows, OnTap onTap);

    Pull pull() const;

private:
    float restOffset;
};

#pragma once

#include "core/Game.h"

/// Three tabs side by side, of which at most one is lit. It is placed by the middle tab's centre.
class TabStrip : public Node {
public:
    struct Tab {
        STRINGS text;
        Callback onTap;
    };

    TabStrip(const std::array<Tab, 3>& tabs, float textScale);

    /// Any index but 0 to 2 lights none.
    void highlight(int index);

private:
    std::array<Sprite*, 3> plates{};
};

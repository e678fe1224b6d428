#pragma once

#include "core/Game.h"
#include "screens/widgets/Motion.h"

/// The wooden bar with three buttons at the bottom of a screen. Its origin is its centre, and it starts at rest.
class BottomBar : public Node {
public:
    enum Slot { LEFT, MIDDLE, RIGHT };

    /// Positions are within the button; left out, they are the slot's usual ones.
    struct Button {
        std::string_view icon{};
        std::string text;
        Callback onTap;
        std::optional<Vec2> iconAt{};
        std::optional<Vec2> textAt{};
        Vec2 textAnchor = Anchor::CENTRE;
        float textWidth = 62; ///< A longer text shrinks.
    };

    BottomBar(const Button& left, const Button& middle, const Button& right);

    Label& caption(Slot slot) const { return *captions[slot]; }
    Sprite* icon(Slot slot) const { return icons[slot]; }
    Size panelSize() const { return panel->size; }

    /// Comes in from beyond an edge in 0.7 s.
    void slideInFrom(Edge edge);
    void slideInFrom(float startX);
    /// Adds the "Power-Ups INFO" button above the bar.
    void addInfoButton(float y, Callback onTap);

private:
    void addSlot(Slot slot, const Button& button);

    Sprite* panel;
    std::array<Label*, 3> captions{};
    std::array<Sprite*, 3> icons{};
};

/// The backdrop of the menu screens.
Sprite* addMenuBackground(Node& screen);

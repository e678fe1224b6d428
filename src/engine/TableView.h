#pragma once

#include "engine/Node.h"

namespace engine {

/// A clipped vertical list of row nodes, the first at the top, with dragging, inertia and bounce.
/// It is placed by its bottom-left corner.
class TableView : public Node {
public:
    /// Each row is as high as its node's size.
    TableView(Size viewSize, std::vector<Ref<Node>> rows, int touchPriority = 0);

    /// A row was tapped at a point of the window.
    std::function<void(int row, Vec2 point)> onRowTouched;
    /// A row came into view, for the first time or again.
    std::function<void(Node& row)> onRowShown;

    /// The y of the content. Pulling the list down lowers it, also when the list is short; 0 shows the last row.
    float offset() const { return content->position.y; }
    void setOffset(float y);
    /// Whether a finger is moving the list.
    bool isDragging() const { return dragging; }

    void update(Seconds elapsed) override;
    bool onTouchBegan(Vec2 point) override;
    void onTouchMoved(Vec2 point) override;
    void onTouchEnded(Vec2 point) override;
    void onTouchCancelled() override;

private:
    /// The nearest offset at which the list can rest.
    float restingOffset(float y) const;
    void coast(float seconds);
    void revealRows();

    Node* content;
    std::vector<Node*> rowNodes;
    Vec2 touchStart;
    float fingerY = 0;
    float dragged = 0; ///< Since the last frame.
    float velocity = 0;
    bool held = false;
    bool dragging = false;
};

} // namespace engine

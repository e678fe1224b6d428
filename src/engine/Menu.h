#pragma once

#include "engine/Node.h"

namespace engine {

class Menu;

/// A button. It takes touches through the menu that holds it, and is anchored at its centre.
class MenuItem : public Node {
public:
    explicit MenuItem(Callback onTap);

    Callback onTap;
    bool enabled = true;

    Menu* menu() const;
    /// The finger came onto the item, or left it.
    virtual void setPressed(bool /*pressed*/) {}
};

/// A button with one image at rest and another while it is held.
class ImageMenuItem : public MenuItem {
public:
    ImageMenuItem(Ref<Node> normal, Ref<Node> pressed, Callback onTap);

    void setImages(Ref<Node> normal, Ref<Node> pressed);
    Node* normalImage() const { return atRest; }
    void setPressed(bool pressed) override;

private:
    Node* atRest = nullptr;
    Node* held = nullptr;
};

/// A button whose one image shrinks while it is held and grows back when it is let go.
class ScaleMenuItem : public MenuItem {
public:
    ScaleMenuItem(Ref<Node> picture, Seconds duration, Scale pressedScale, Callback onTap);

    /// Captions and icons are added to the image, so that they shrink with it.
    Node* image() const { return face; }
    void setPressed(bool pressed) override;

private:
    void onRemoved() override;

    Node* face;
    ActionHandle resizing;
    Seconds duration;
    Scale pressedScale;
    Scale restScale;
};

/// Dispatches touches to the items among its children. It claims a touch only on an enabled, visible item.
class Menu : public Layer {
public:
    static constexpr int TOUCH_PRIORITY = -128;

    explicit Menu(int touchPriority = TOUCH_PRIORITY);

    bool enabled = true;
    /// The last touch that this menu examined, in the window.
    Vec2 lastTouchPoint;

    bool onTouchBegan(Vec2 point) override;
    void onTouchMoved(Vec2 point) override;
    void onTouchEnded(Vec2 point) override;
    void onTouchCancelled() override;

private:
    Ref<MenuItem> itemAt(Vec2 point);
    void select(Ref<MenuItem> item);

    Ref<MenuItem> selected;
};

} // namespace engine

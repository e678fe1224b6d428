/*
 * Turns the touches that a menu claims into held buttons and taps. Each touch position goes
 * through itemAt to select, which alone changes `selected` and tells the old and the new item by
 * setPressed. Lifting the finger taps whichever item is selected by then, so a finger may slide
 * from one button to another.
 */
#include "engine/Menu.h"

namespace engine {

MenuItem::MenuItem(Callback onTap) : onTap(std::move(onTap)) {
    anchor = Anchor::CENTRE;
    cascadesOpacity = true;
}

Menu* MenuItem::menu() const {
    return dynamic_cast<Menu*>(parent());
}

ImageMenuItem::ImageMenuItem(Ref<Node> normal, Ref<Node> pressed, Callback onTap) : MenuItem(std::move(onTap)) {
    setImages(std::move(normal), std::move(pressed));
}

void ImageMenuItem::setImages(Ref<Node> normal, Ref<Node> pressed) {
    // Read before the old images go, so that a swap under the finger still shows the pressed one.
    const bool isHeld = held && held->visible;
    if (atRest) {
        atRest->removeFromParent();
        held->removeFromParent();
    }
    // Taken before `normal` is moved from, and before centre(), which depends on it.
    size = normal->size;
    atRest = add(std::move(normal), {.at = centre(), .anchor = Anchor::CENTRE, .hidden = isHeld});
    held = add(std::move(pressed), {.at = centre(), .anchor = Anchor::CENTRE, .hidden = !isHeld});
}

void ImageMenuItem::setPressed(bool pressed) {
    atRest->visible = !pressed;
    held->visible = pressed;
}

ScaleMenuItem::ScaleMenuItem(Ref<Node> picture, Seconds duration, Scale pressedScale, Callback onTap)
    : MenuItem(std::move(onTap)), face(picture.get()), duration(duration), pressedScale(pressedScale),
      restScale(picture->scale) {
    size = face->size;
    add(std::move(picture), {.at = centre(), .anchor = Anchor::CENTRE});
}

void ScaleMenuItem::setPressed(bool pressed) {
    stop(resizing);
    const Scale target = pressed ? pressedScale : restScale;
    // Off the running scene an action would only wait, so the scale is set outright.
    if (isRunning())
        resizing = face->run(scaleTo(duration, target));
    else
        face->scale = target;
}

void ScaleMenuItem::onRemoved() {
    face->scale = restScale; // Growing back was dropped with the other actions.
}

Menu::Menu(int touchPriority) {
    cascadesOpacity = true;
    listenForTouches(touchPriority);
}

bool Menu::onTouchBegan(Vec2 point) {
    if (!enabled || !isShown())
        return false;
    select(itemAt(point));
    return selected != nullptr;
}

void Menu::onTouchMoved(Vec2 point) {
    select(itemAt(point));
}

void Menu::onTouchEnded(Vec2 /*point*/) {
    // Outlives the clearing of `selected`, and keeps the item alive should its callback remove it.
    const Ref<MenuItem> item = selected;
    select(nullptr);
    if (!item || !item->enabled || !item->isRunning())
        return;
    // A copy, as the callback may give the item another.
    if (const Callback onTap = item->onTap)
        onTap();
}

void Menu::onTouchCancelled() {
    select(nullptr);
}

Ref<MenuItem> Menu::itemAt(Vec2 point) {
    lastTouchPoint = point;
    // Children come in drawing order and the first match wins, so of two that overlap the one
    // drawn earlier takes the touch.
    for (const Ref<Node>& child : children()) {
        Ref<MenuItem> item = std::dynamic_pointer_cast<MenuItem>(child);
        if (item && item->enabled && item->visible && item->boxInWindow().contains(point))
            return item;
    }
    return nullptr;
}

void Menu::select(Ref<MenuItem> item) {
    // Moves within one item end here; otherwise each would restart its resizing.
    if (item == selected)
        return;
    if (selected)
        selected->setPressed(false);
    selected = std::move(item);
    if (selected)
        selected->setPressed(true);
}

} // namespace engine

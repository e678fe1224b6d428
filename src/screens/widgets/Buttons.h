#pragma once

#include "core/Game.h"

/// Adds a button to a parent, alone in a menu at the parent's origin. The placement's z is the menu's.
template <class Item>
Item* addButton(Node& parent, Ref<Item> item, const Placement& placement = {}, int priority = Menu::TOUCH_PRIORITY) {
    return parent.add(make<Menu>(priority), placement.z)->add(std::move(item), placement);
}

/// For the buttons that must work above every overlay.
inline constexpr int TOPMOST_PRIORITY = -999;

/// A text on a picture, placed by its offset from the picture's centre.
struct Caption {
    std::string text;
    TextStyle style{};
    Vec2 offset{};
};

/// Unless its style says how it fits, a caption shrinks to stay within the picture's width.
Label* addCaption(Node& picture, const Caption& caption);
Ref<Sprite> captioned(std::string_view image, const Caption& caption);

/// The game's press-scaling button.
Ref<ScaleMenuItem> scaleButton(Ref<Node> picture, Callback onTap);
Ref<ScaleMenuItem> scaleButton(std::string_view image, Callback onTap);

/// A button with a pressed picture, on which the caption sinks by `sink`.
Ref<ImageMenuItem> twoImageButton(std::string_view normal, std::string_view pressed, Caption caption, float sink,
                                  Callback onTap);
/// A button that looks the same when pressed.
Ref<ImageMenuItem> plainButton(std::string_view image, Callback onTap);

// The buttons that several screens share
Ref<ImageMenuItem> wideButton(std::string text, float textScale, Callback onTap);
Ref<ScaleMenuItem> smallButton(std::string text, Callback onTap);
/// The cream tab with a cross, for a panel's top right corner.
Ref<ScaleMenuItem> closeTab(std::string text, Callback onTap);
Ref<ImageMenuItem> buyCoinsButton(Callback onTap);

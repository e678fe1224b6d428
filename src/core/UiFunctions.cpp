/*
 * Helpers that screens share: localized captions, number labels, fades over a node tree, touch
 * tests and the loading indicator. The indicator is guarded by a count of live LoadingHold
 * objects, which hideLoadingAlert consults before it cancels anything.
 */
#include "core/UiFunctions.h"

#include "core/Catalog.h"
#include "core/Game.h"
#include "core/Localization.h"
#include "host/Host.h"

#include <cmath>

namespace {

/// Screens that hold the loading indicator up.
int loadingHolds = 0;

// The parent comes first, then each subtree; every node runs the action for itself.
void runOnTree(Node& node, const Action& action, bool stopFirst) {
    if (stopFirst)
        node.stopActions();
    node.run(action);
    for (const Ref<Node>& child : node.children())
        runOnTree(*child, action, stopFirst);
}

// The end is measured from the cut start. Position 10.5, length 20.7 and anchor 0 give 10 and 30,
// and a touch at exactly 10 or 30 is outside.
bool isInsideSpan(float touch, float position, float length, float anchor) {
    const float start = std::trunc(position - length * anchor);
    return start < touch && touch < std::trunc(start + length);
}

} // namespace

const std::string& localizedString(STRINGS id) {
    return Localization::get().getStringID(id);
}

const std::string& difficultyText() {
    // In the order of Difficulty: Hard, Medium, Easy.
    constexpr std::array CAPTIONS{STRINGS::HARD, STRINGS::MEDIUM, STRINGS::EASY};
    return localizedString(CAPTIONS.at(static_cast<std::size_t>(DataCache::GAME_DIF)));
}

std::string groupedNumber(int value) {
    std::string text = std::to_string(value);
    if (value >= 1000) {
        // Working from the right keeps the positions further left valid: 1234567 gets commas at 4
        // and then 1. For 123456 the second position is 0, which ends the loop before a leading
        // comma. The index must be signed, as it can drop below 0.
        for (auto comma = std::ssize(text) - 3; comma > 0; comma -= 3)
            text.insert(text.begin() + comma, ',');
    }
    return text;
}

void setLabelNumber(Label& label, int value) {
    label.setText(groupedNumber(value));
}

void fadeInTree(Node& node, bool stopFirst) {
    runOnTree(node, fadeIn(0.1s), stopFirst);
}

void fadeOutTree(Node& node, bool stopFirst) {
    // From each node's present opacity: starting over from 255 would flash a dimmed screen to black.
    runOnTree(node, fadeTo(0.2s, 0), stopFirst);
}

bool isTouchInside(Vec2 touch, Vec2 position, Size size, Vec2 anchor) {
    return isInsideSpan(touch.x, position.x, size.width, anchor.x) &&
           isInsideSpan(touch.y, position.y, size.height, anchor.y);
}

bool isTouchInside(Vec2 touch, const Node& node) {
    const Rect box = node.boxInWindow();
    return isTouchInside(touch, box.origin, box.size, Anchor::BOTTOM_LEFT);
}

void showLoadingAlert() {
    host().alertLoading();
}

void hideLoadingAlert() {
    if (loadingHolds == 0)
        host().cancelAlertLoading();
}

LoadingHold::LoadingHold() {
    ++loadingHolds;
    showLoadingAlert();
}

LoadingHold::~LoadingHold() {
    // Lower the count first, or hideLoadingAlert would still see this hold and leave the indicator
    // up.
    --loadingHolds;
    hideLoadingAlert();
}

void setHoldPowerUpFrame(Sprite& sprite, POWER_UP kind) {
    sprite.setImage(powerUpIcon(kind == POWER_UP::PLACEHOLDER ? POWER_UP::NONE : kind));
}

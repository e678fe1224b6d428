#pragma once

#include "core/Strings.h"
#include "core/Types.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

#include <string>

const std::string& localizedString(STRINGS id);
/// The caption of DataCache::GAME_DIF.
const std::string& difficultyText();

/// "1,234,567"; negative numbers stay plain.
std::string groupedNumber(int value);
void setLabelNumber(engine::Label& label, int value);

/// Stops the actions of a node and its descendants, and fades each in over 0.1 s.
void fadeInTree(engine::Node& node, bool stopFirst = true);
/// Fades a node and its descendants out over 0.2 s.
void fadeOutTree(engine::Node& node, bool stopFirst = true);

/// Whether a point lies strictly inside a box whose edges are cut to whole points.
bool isTouchInside(engine::Vec2 touch, engine::Vec2 position, engine::Size size, engine::Vec2 anchor);
/// The same for a point of the window and the box that a node has there.
bool isTouchInside(engine::Vec2 touch, const engine::Node& node);

/// The host's modal loading indicator.
void showLoadingAlert();
/// Does nothing while a screen holds the indicator.
void hideLoadingAlert();

/// Shows the loading indicator and keeps it up while it lives, whatever other screens hide meanwhile: a screen that
/// blocks its buttons until an answer never looks frozen.
class LoadingHold {
public:
    LoadingHold();
    ~LoadingHold();
    LoadingHold(const LoadingHold&) = delete;
    LoadingHold& operator=(const LoadingHold&) = delete;
};

/// Shows the icon of a power-up, and nothing for NONE or PLACEHOLDER.
void setHoldPowerUpFrame(engine::Sprite& sprite, POWER_UP kind);

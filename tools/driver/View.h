#pragma once

#include "backend/Json.h"
#include "engine/Node.h"

#include <string>
#include <vector>

/// A sprite or a label that a player can see.
struct Shown {
    std::string image; ///< Empty for a label.
    std::string text;
    engine::Vec2 at; ///< The centre of its box in the window.
    engine::Size size;
    int opacity = 0;

    bool is(std::string_view imageOrText) const { return (image.empty() ? text : image) == imageOrText; }
};

/// What a player would see.
struct View {
    std::string screen;
    bool busy = false;        ///< The host's loading indicator is up.
    std::vector<Shown> nodes; ///< In drawing order.

    static View of(const engine::Scene& scene, bool busy);
    /// The name of the screen alone, which is far cheaper.
    static std::string screenOf(const engine::Scene& scene);
    static View fromJson(const Json& json);
    Json toJson() const;

    /// The topmost node with this picture name or this text; null when there is none.
    const Shown* find(std::string_view imageOrText) const;
    std::vector<Shown> findAll(std::string_view imageOrText) const;
    bool has(std::string_view imageOrText) const { return find(imageOrText) != nullptr; }
    std::vector<std::string> texts() const;
};

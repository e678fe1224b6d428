#pragma once

#include "core/Grid.h"
#include "engine/Sprite.h"

/// A dot of the board. Its picture is a whole pitch wide and is also its touch box.
class PointGame : public engine::Sprite {
public:
    /// How far the visible dot lies above the middle of its picture.
    static constexpr engine::Vec2 LIFT{0, 5};

    explicit PointGame(Cell index) : Sprite("Punto.png") { setPointIndexPosition(index); }

    Cell getPointIndexPosition() const { return pointIndexPosition; }
    void setPointIndexPosition(Cell index) { pointIndexPosition = index; }

private:
    Cell pointIndexPosition;
};

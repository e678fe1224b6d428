#pragma once

#include "backend/Json.h"

/// The running match as its rules see it, or null without one: {"takesInput", "turn", "red", "blue", "squares"}.
/// A player is its saved record. A square, in the order of `squareIndex`, is six digits: who drew its left, right, top
/// and bottom side, its owner, and the power-up hidden under it.
Json describePosition();

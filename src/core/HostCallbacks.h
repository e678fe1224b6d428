#pragma once

// What the host reports back to the game. Main thread only.

/// The purchase of coin pack 1 to 4 went through. Any other number is ignored.
void coinPackBought(int pack);

/// A rewarded video was watched to its end.
void videoWatched();

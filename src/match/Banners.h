#pragma once

// What flashes up in the middle of the match screen. Each banner removes itself.

#include "match/Look.h"

void cartelAnimation(Node& screen, Seconds wait, std::string_view frame, int z = MatchZ::BANNERS);
void oneMoreAnimation(Node& screen);

// The crowd reacts at once; the picture follows after the wait.
void perfectAnimation(Node& screen, Seconds wait);
void niceAnimation(Node& screen, Seconds wait);
void badAnimation(Node& screen, Seconds wait);

void bonusAnimation(Node& screen, int points);
/// 3, 2, 1, start!
void countDownAnimation(Node& screen, Callback onGone);

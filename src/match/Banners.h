#pragma once

// What flashes up in the middle of the match screen. Each banner removes itself.

#include "match/Look.h"
#include "match/Rules.h"

void cartelAnimation(Node& screen, Seconds wait, std::string_view frame, int z = MatchZ::BANNERS);
void oneMoreAnimation(Node& screen);
/// The crowd reacts at once; the picture follows after the wait.
void verdictAnimation(Node& screen, Verdict verdict, Seconds wait);
void bonusAnimation(Node& screen, int points);
/// 3, 2, 1, start!
void countDownAnimation(Node& screen, Callback onGone);

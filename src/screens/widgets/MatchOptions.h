#pragma once

// The controls with which the selection screens set up a match.

#include "core/Game.h"

/// The middle caption of the bottom bar: the difficulty against the CPU, else "VS".
std::string opponentCaption();
/// Against the CPU, steps to the next difficulty and shows it; otherwise does nothing.
void stepDifficulty(Label& caption);

/// The tick of a check box, which shows a setting and flips it.
class SettingTick : public Sprite {
public:
    explicit SettingTick(bool& setting) : Sprite("Tick.png"), setting(setting) { visible = setting; }
    /// Plays the button's sound, then calls the one that flips the setting.
    void toggle(const Callback& switchOn, const Callback& switchOff) const;
    void set(bool on) { visible = setting = on; }

private:
    bool& setting;
};

#pragma once

#include "core/Game.h"

/// A menu whose one invisible item covers the window, and so swallows every touch that nothing newer takes.
Ref<Menu> touchBlocker(Callback onTap = {});

/// Drops a window-sized page in from above.
void dropPage(Node& page, Callback onLanded = {});
/// Takes a page away with a dip and a rise, removes it and calls back.
void liftPage(Node& page, Callback onGone = {});

/// What the overlays share: a touch blocker, a dimmed screen, and a panel that drops in and leaves with a dip and a
/// rise. The three are children of the overlay (at z 0, 1 and 3) only while it shows.
class OverlayFrame {
public:
    struct Style {
        /// The panel is a window-sized layer that rests at the origin, not a picture that rests at the centre.
        bool isPage = false;
        float squash = 0.9f;
        float raise = 0; ///< The picture rests this far above the centre.
        float dimOpacity = 140;
        bool dimsAtOnce = false;
        bool blocksTouches = true;
        bool animated = !isSmallDevice(); ///< Cleared, every end state is set and reported at once.
        Seconds leaveTime = isPage ? 0.6s : 0.7s;
        Callback onBlockerTap{};
    };

    OverlayFrame(Node& overlay, Ref<Node> panel, Style style);
    OverlayFrame(Node& overlay, Ref<Node> panel);

    /// Makes the overlay visible and brings the panel in, also when it was still leaving.
    /// `onLanded` runs when its bounce has ended.
    void dropIn(Callback onLanded = {});
    /// `onGone` runs after the style's leave time. It is for the overlay to hide or remove itself then.
    void leave(Callback onGone = {});
    /// The panel and the dimming leave, but touches stay blocked.
    void liftPanel();

    Node& overlay;
    Style style;
    const Ref<Menu> blocker;
    const Ref<ColorLayer> dim;
    const Ref<Node> panel;

private:
    Vec2 pictureCentre() const { return fromCentre(0, style.raise); }
    void dropPicture(Callback onLanded);
    void liftPicture();
};

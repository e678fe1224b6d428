/*
 * Brings an overlay's panel in over a dimmed, touch-blocking layer and takes it out again.
 * Dropping in attaches the three nodes and then follows the page or the picture path. Leaving
 * lifts the panel and the dimming, while a separate sequence on the blocker times its removal and
 * the report. Without animation the end states are set directly and the callbacks run before the
 * call returns.
 */
#include "screens/widgets/OverlayFrame.h"

#include "screens/widgets/Buttons.h"
#include "screens/widgets/Motion.h"

Ref<Menu> touchBlocker(Callback onTap) {
    Ref<Menu> menu = make<Menu>();
    menu->add(plainButton("Empty.png", std::move(onTap)),
              {.at = fromCentre(), .scale = Scale{DataCache::WIN_WIDTH, DataCache::WIN_HEIGHT}});
    return menu;
}

void dropPage(Node& page, Callback onLanded) {
    // A page that is still leaving has its own removal queued, which would take it away after it
    // has come back.
    page.stopActions();
    page.position = {0, DataCache::WIN_HEIGHT};
    slideAndBounce(page, {.to = {}, .squash = {1, 0.9}, .onBounced = std::move(onLanded)});
}

void liftPage(Node& page, Callback onGone) {
    page.stopActions();
    page.scale = 1;
    page.run(sequence(dipAndRise({}, DataCache::WIN_HEIGHT), removeSelf(), call(std::move(onGone))));
}

// The style parameter has been moved from by the time the blocker is built, so the later
// initialisers read this->style. This needs style to stay declared before blocker.
OverlayFrame::OverlayFrame(Node& overlay, Ref<Node> panel, Style style)
    : overlay(overlay), style(std::move(style)), blocker(touchBlocker(this->style.onBlockerTap)),
      dim(make<ColorLayer>(BLACK, 0)), panel(std::move(panel)) {
    blocker->enabled = this->style.blocksTouches;
}

OverlayFrame::OverlayFrame(Node& overlay, Ref<Node> panel) : OverlayFrame(overlay, std::move(panel), Style{}) {}

void OverlayFrame::dropIn(Callback onLanded) {
    overlay.visible = true;
    overlay.add(blocker, 0);
    overlay.add(dim, 1);
    overlay.add(panel, {.scale = 1, .z = 3});

    if (style.animated && !style.dimsAtOnce)
        dim->run(fadeTo(0.4s, style.dimOpacity));
    else
        dim->opacity = style.dimOpacity;

    if (!style.isPage)
        dropPicture(onLanded);
    else if (style.animated)
        dropPage(*panel, onLanded);
    else
        panel->position = {};

    // With animation the bounce reports the landing instead.
    if (!style.animated && onLanded)
        onLanded();
}

void OverlayFrame::dropPicture(Callback onLanded) {
    // The picture stands on its bottom edge so that it squashes towards its base. One 200 points
    // high rests 100 below the centre, and so is centred at full scale.
    const Vec2 rest = pictureCentre() - Vec2{0, panel->height() / 2};
    panel->anchor = Anchor::BOTTOM;
    panel->position = style.animated ? Vec2{rest.x, DataCache::WIN_HEIGHT + 20} : rest;
    if (style.animated)
        slideAndBounce(*panel, {.to = rest, .squash = {1, style.squash}, .onBounced = std::move(onLanded)});
}

void OverlayFrame::leave(Callback onGone) {
    liftPanel();
    if (style.animated) {
        // Dip and rise take 0.6 s, so the default leave times of 0.6 s and 0.7 s cover the panel's
        // exit.
        blocker->run(sequence(delay(style.leaveTime), removeSelf(), call(std::move(onGone))));
        return;
    }
    blocker->removeFromParent();
    if (onGone)
        onGone();
}

void OverlayFrame::liftPanel() {
    dim->stopActions();
    if (!style.animated) {
        dim->opacity = 0;
        dim->removeFromParent();
        panel->removeFromParent();
    } else if (style.isPage) {
        dim->run(sequence(delay(0.2s), fadeTo(0.4s, 0), removeSelf()));
        liftPage(*panel);
    } else {
        dim->run(sequence(fadeTo(0.4s, 0), removeSelf()));
        liftPicture();
    }
}

void OverlayFrame::liftPicture() {
    panel->stopActions();
    panel->scale = 1;
    // Anchor and position change together, so a picture at rest does not jump.
    panel->anchor = Anchor::CENTRE;
    panel->position = pictureCentre();
    panel->run(sequence(dipAndRise(panel->position, DataCache::WIN_HEIGHT + panel->height() + 20), removeSelf()));
}

/*
 * Lays out the credits from a fixed table and slides them in and out on request. The constructor
 * builds the whole page once; enter and close only move the frame and flip isOpen, which is why
 * the page can be opened repeatedly.
 */
#include "screens/TeamLayer.h"

#include "screens/widgets/SignedPage.h"

namespace {

struct Role {
    Vec2 offset; ///< Of the heading, from the window's centre.
    const char* heading;
    // Up to four names; places left out are null, and addRole skips them.
    std::array<const char*, 4> names;
};

constexpr Role ROLES[] = {
    {{-80, 110}, "Dirección", {"Captain Ryan"}},
    {{-80, 60}, "Marketing", {"Pirate Scarlett"}},
    {{-80, 10}, "Arte", {"Sketchy Susan"}},
    {{-80, -40}, "Concepto", {"Explorer Helen", "Dotty McDot", "Sir Squarealot"}},
    {{20, 110}, "Testing", {"Little Oliver"}},
    {{20, 60}, "Sonido", {"DJ Kaboom"}},
    {{20, 10}, "Programación", {"Count Boxula", "Lady Linebreak", "Doctor Offbyone", "The CPU Itself"}},
};

constexpr Color HEADING_CREAM{254, 230, 187};
constexpr float LINE_PITCH = 20;

void addRole(Node& page, const Role& role) {
    Vec2 place = fromCentre() + role.offset;
    const auto addLine = [&](const char* text, Color color) {
        page.add(label(text, {.scale = 0.4, .color = color, .wrap = 180}),
                 {.at = place, .anchor = Anchor::LEFT, .z = 10});
        place.y -= LINE_PITCH;
    };
    addLine(role.heading, HEADING_CREAM);
    for (const char* name : role.names) {
        if (name)
            addLine(name, WHITE);
    }
}

} // namespace

TeamLayer::TeamLayer() : frame(*this, make<Layer>(), {.isPage = true, .dimOpacity = 90, .dimsAtOnce = true}) {
    buildSignedPage(*frame.panel, "TheTeam.png", 120, [this] { close(); });
    for (const Role& role : ROLES)
        addRole(*frame.panel, role);
}

void TeamLayer::enter() {
    isOpen = true;
    frame.dropIn();
}

void TeamLayer::close() {
    // Clears the flag and tests its old value in one step, so a second tap while the page is
    // leaving neither repeats the sound nor starts another exit.
    if (!std::exchange(isOpen, false))
        return;
    SoundManager::playFX(FX::BACK);
    frame.leave();
}

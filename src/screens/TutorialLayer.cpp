/*
 * Shows a fixed series of illustrated pages, turned by buttons or by a swipe over the picture.
 * enter opens the layer at a page, next and previous change the page number, and setValues copies
 * that page's picture and texts into the widgets built by the constructor. close is reached from
 * the close button or by going past the last page, and also records that the tutorial has been
 * seen.
 */
#include "screens/TutorialLayer.h"

#include "core/Localization.h"
#include "engine/KeyValueStore.h"
#include "screens/widgets/Buttons.h"
#include "screens/widgets/Motion.h"
#include "screens/widgets/SignedPage.h"

namespace {

struct Page {
    using Text = std::string (Localization::*)() const;

    std::string_view picture;
    Text title;
    Text body;
};

// A row's index is its page number, counted from 0. POWER_UPS_PAGE in the header points into this
// order, so inserting or moving a row before it means adjusting that constant.
constexpr Page PAGES[] = {
    {"Tutorial1.png", &Localization::GetTutorial1TextTitle, &Localization::GetTutorial1Text},
    {"Tutorial2.png", &Localization::GetTutorial2TextTitle, &Localization::GetTutorial2Text},
    {"Tutorial3.png", &Localization::GetTutorial3TextTitle, &Localization::GetTutorial3Text},
    {"Tutorial4.png", &Localization::GetTutorial4TextTitle, &Localization::GetTutorial4Text},
    {"Tutorial5.png", &Localization::GetTutorial5TextTitle, &Localization::GetTutorial5Text},
    {"Tutorial6.png", &Localization::GetTutorial6TextTitle, &Localization::GetTutorial6Text},
    {"Tutorial7.png", &Localization::GetTutorial7TextTitle, &Localization::GetTutorial7Text},
    {"Tutorial8.png", &Localization::GetTutorial8TextTitle, &Localization::GetTutorial8Text},
    {"Tutorial9.png", &Localization::GetTutorial9TextTitle, &Localization::GetTutorial9Text},
    {"Tutorial10.png", &Localization::GetTutorial10TextTitle, &Localization::GetTutorial10Text},
};

constexpr Seconds FLASH_TIME = 0.1s;

} // namespace

// Members are initialised in the order of their declaration. `swipe` is built from the frame's
// blocker, the picture and the three touch flags, so it must stay declared after them.
TutorialLayer::TutorialLayer()
    : frame(*this, make<Layer>(), {.isPage = true, .onBlockerTap = [this] { endTouch(); }}),
      swipe(*frame.blocker, *picture, {swipeArmed, touchSeen, touchOnPicture},
            [this](int step) { step > 0 ? next() : previous(); }) {
    buildSignedPage(*frame.panel, "TutorialLetras.png", 105, [this] { close(); });
    buildPicture();
    bodyLabel = frame.panel->add(label("", {.scale = 0.4, .wrap = 200, .fit = {240, 78}}), {.at = fromCentre(0, -40)});
    addPagingButton(-50, "IconoVolver.png", 10, STRINGS::BACK, 59, [this] { previous(); });
    addPagingButton(50, "IconoSiguiente.png", 85, STRINGS::NEXT, 36, [this] { next(); });
}

void TutorialLayer::buildPicture() {
    frame.panel->add(picture, {.at = fromCentre(0, 90)});
    whiteFlash = picture->add(sprite("TutorialWhiteCap.png"), {.at = picture->centre(), .opacity = 0});
    picture->add(sprite("MarcoTutorial.png"), {.at = picture->centre()});
    Sprite* strip = picture->add(sprite("BaseTutorial.png"), {.at = fromCentre(*picture, 0, -80)});
    titleLabel = addCaption(*strip, {"", {.scale = 0.4, .color = {121, 99, 50}, .wrap = 180, .fit = {200, 26}}});
}

// `iconX` and `textX` are measured within the button's own picture, while `besideCentre` is
// measured from the middle of the window.
void TutorialLayer::addPagingButton(float besideCentre, std::string_view icon, float iconX, STRINGS text, float textX,
                                    Callback onTap) {
    Ref<Sprite> face = sprite("FakeEndSceneButton.png");
    face->add(sprite("BaseBotonTutorial.png"), {.at = Vec2{50, 38}, .z = 1});
    face->add(sprite(icon), {.at = Vec2{iconX, 38}, .z = 2});
    face->add(label(localizedString(text), {.scale = 0.45, .fit = {54}}), {.at = Vec2{textX, 36}, .z = 4});
    addButton(*frame.panel, scaleButton(face, std::move(onTap)), {.at = fromCentre(besideCentre, -110)});
}

// The flag is raised first because next ignores calls while the layer is closed. The page number
// must be set before setValues, which reads it.
void TutorialLayer::enter(int firstPage) {
    isOpen = true;
    swipe.start(*this, [this] { checkTouch(0.02f); });
    frame.dropIn();
    page = firstPage;
    setValues();
}

void TutorialLayer::setValues() {
    SoundManager::playFX(FX::BUTTON);
    // An index outside the table leaves the previous page's content in place, though the button
    // sound has already played.
    if (page < 0 || page >= std::ssize(PAGES))
        return;
    picture->setImage(PAGES[page].picture);
    titleLabel->setText(std::invoke(PAGES[page].title, Localization::get()));
    bodyLabel->setText(std::invoke(PAGES[page].body, Localization::get()));
}

void TutorialLayer::next() {
    if (!isOpen)
        return;
    // From the last page, 9, the increment gives 10, which equals the table's size: the number
    // returns to 0 and the tutorial closes instead of turning.
    if (++page >= std::ssize(PAGES)) {
        page = 0;
        return close();
    }
    flash(*whiteFlash, FLASH_TIME);
    setValues();
}

// On page 0 there is nothing to go back to: the page stays, without a flash, but setValues still
// plays the sound.
void TutorialLayer::previous() {
    if (page > 0) {
        --page;
        flash(*whiteFlash, FLASH_TIME);
    }
    setValues();
}

void TutorialLayer::close() {
    // Lets only the first of several close requests through until the next enter.
    if (!std::exchange(isOpen, false))
        return;
    SoundManager::playFX(FX::BACK);
    stopTimers();
    whiteFlash->opacity = 0; // Leaving drops its fade, which would leave the picture white for next time.
    frame.leave();
    // Closing on any page counts as having seen the tutorial. The flag in memory covers this run
    // and the stored one later runs.
    DataCache::SHOW_TUTORIAL = false;
    store().setBool(DUE_KEY, false);
}

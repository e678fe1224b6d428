/*
 * Lets the player choose a character and a nick, and sends both to the account on OK. Edits go
 * into DataOnlineCache as they are made, and the OK press reads them from there: it fetches the
 * account, changes two fields of its profile and sends it back. The parts of the screen are
 * collected in one list as they slide in, and the closing animation sends that list out again
 * before the scene is replaced.
 */
#include "online/ProfileScene.h"

#include "backend/BackendSDKUser.h"
#include "core/Catalog.h"
#include "online/LoginLayer.h"
#include "online/OnlineChallengeScene.h"
#include "online/OnlineScene.h"
#include "screens/widgets/BottomBar.h"
#include "screens/widgets/Buttons.h"

namespace {

constexpr Color INK{122, 115, 89};

// Serves the entrance and the exit alike: 1.2 seconds with an elastic end.
Action slideTo(Vec2 place) {
    return moveTo(1.2s, place, elasticOut(0.7f));
}

} // namespace

Ref<Scene> ProfileScene::scene(bool fromChallenge) {
    return sceneOf<ProfileScene>(fromChallenge);
}

template <class T>
T* ProfileScene::slideIn(Ref<T> node, Vec2 place, int z) {
    // The node is added just beyond the right edge at its final height, so the move is purely
    // horizontal.
    node->run(slideTo(place));
    // The raw pointer is taken before the node is moved into add. The list owns nothing and relies
    // on the nodes staying in the scene until it closes.
    sliders.push_back(node.get());
    return add(std::move(node), {.at = Vec2{DataCache::WIN_WIDTH + 20, place.y}, .z = z});
}

ProfileScene::ProfileScene(bool fromChallenge) : fromChallenge(fromChallenge) {
    addMenuBackground(*this);
    buildCharacter();
    buildNick();

    // An empty node carries the button, so it can slide like the other parts.
    Node* ok = slideIn(make<Node>(), fromCentre(10, -145));
    addButton(*ok, make<ImageMenuItem>(sprite("OkReposo.png"), sprite("OkPulsado.png"), [this] { okButton(); }));
}

void ProfileScene::buildCharacter() {
    const CharacterInfo& character = infoOf(characterIndex);
    const Sprite* textBase = slideIn(sprite("EditProfileBaseText.png"), fromCentre(0, 80));
    Sprite* base = slideIn(sprite("EditProfileBaseAvatar.png"), fromCentre(0, 80));
    characterName = base->add(label(localizedString(character.name), {.scale = 0.55, .color = INK}),
                              {.at = Vec2{base->width() / 2, 0.12 * base->height() + 3}});
    // The arrows are children of the base and travel with it, so they need no slide of their own.
    addButton(*base, scaleButton("FlechaIzquierda.png", [this] { leftPlayer01(); }),
              {.at = fromCentre(*textBase, -80, -81.5), .scale = 0.7});
    addButton(*base, scaleButton("FlechaDerecha.png", [this] { rightPlayer01(); }),
              {.at = fromCentre(*textBase, 80, -81.5), .scale = 0.7});

    slideIn(sprite("EditProfileRed.png"), fromCentre(1.7f, 152), 3);
    picture = slideIn(sprite(character.profile), fromCentre(0, 93));
    // Starts fully transparent and follows the picture as its child; updatePlayer makes it flash
    // at each change of character.
    pictureFlash = picture->add(sprite("ProductFlash.png"), {.at = picture->centre(), .opacity = 0});
    lock = slideIn(sprite("Locker.png"), fromCentre(0, 93), 901);
    // The lock is always built and only shown or hidden, here for the first character and in
    // updatePlayer for later ones.
    lock->visible = !getPlayer();
}

void ProfileScene::buildNick() {
    slideIn(label("Nick", {.scale = 0.55}), fromCentre(-70, -80));

    Ref<Sprite> field = sprite("EditProfileContenedor.png");
    nickLabel = addCaption(*field, {DataOnlineCache::nick, {.scale = 0.4, .color = INK, .fit = {130}}});
    addButton(*slideIn(make<Node>(), fromCentre(40, -80)), scaleButton(field, [this] { editNick(); }));

    // Starts hidden and is not among the sliders. What is typed reaches the label and the cache
    // through onNickChanged.
    nickBox =
        add(make<TextBox>(TextBox::Options{.size = {160, 35},
                                           .background = "green_edit.png",
                                           .maxLength = 20,
                                           .keyboard = {.input = Keyboard::Input::CapitalWords},
                                           .onChanged = [this](const std::string& text) { onNickChanged(text); }}),
            {.hidden = true});
}

void ProfileScene::onNickChanged(const std::string& text) {
    nickLabel->setText(text);
    // The label may go blank while the player types, but the cache then holds "Nick", so clearing
    // the box never sends an empty name.
    DataOnlineCache::nick = text.empty() ? "Nick" : text;
}

bool ProfileScene::getPlayer() const {
    return isPlayable(characterIndex);
}

// Both arrows come through here, with the step giving the direction.
void ProfileScene::turnPage(int step) {
    SoundManager::playFX(FX::BUTTON);
    characterIndex = cycled(characterIndex, step, CHARACTER_COUNT);
    updatePlayer();
}

// Redraws everything that depends on characterIndex, which must be set before the call.
void ProfileScene::updatePlayer() {
    const CharacterInfo& character = infoOf(characterIndex);
    lock->visible = !getPlayer();
    flash(*pictureFlash, 0.3s);
    picture->setImage(character.profile);
    characterName->setText(localizedString(character.name));
    // A locked character is only looked at: a push may end this screen, or a purchase may save the profile.
    if (getPlayer())
        DataOnlineCache::characterSkin = characterIndex;
}

void ProfileScene::okButton() {
    // On a locked character the press does nothing, not even a sound. The cache still holds the
    // last playable one, which is not what the screen shows.
    if (!getPlayer())
        return;
    SoundManager::playFX(FX::BUTTON);
    LoginLayer::updateProfile(true);
    BackendSDKUser::getMe(guard([this](bool success, const TUserProfile* account) { onMe(success, account); }));
}

void ProfileScene::onMe(bool success, const TUserProfile* account) {
    // After a failed fetch nothing is sent and the screen stays open, so OK can be pressed again.
    if (!success)
        return;
    // Starts from the profile just fetched and sets only the name and the character, so its other
    // fields go back as they were read.
    Json profile = account->profile();
    profile.set("name", DataOnlineCache::nick).set("char", static_cast<int>(DataOnlineCache::characterSkin));
    // The outcome of the update is not looked at: onUpdateUser runs after a failure too.
    BackendSDKUser::updateUser(profile, /*sendAsPut=*/false,
                               guard([this](bool, const TUserProfile*) { onUpdateUser(); }));
}

void ProfileScene::animationClose() {
    for (Node* node : sliders) {
        // The entrance may still be running if the player is quick, and two moves would then pull
        // at the same position.
        node->stopActions();
        node->run(slideTo({DataCache::WIN_WIDTH + 400, node->position.y}));
    }
    // The scene is replaced only after this delay, since doing it at once would cut off the slide.
    after(SLIDE_OUT_TIME, [this] { goBack(); });
}

// Returns to the screen that the constructor's flag names: the challenge or the online menu.
void ProfileScene::goBack() {
    if (fromChallenge)
        DataCache::CHALLENGE_SCENE_FROM_LEFT = false;
    replaceScene(fromChallenge ? OnlineChallengeScene::scene() : OnlineScene::scene());
}

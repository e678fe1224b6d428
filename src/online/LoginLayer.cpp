#include "online/LoginLayer.h"

#include "backend/BackendSDKUser.h"
#include "engine/Utf8.h"
#include "screens/MainScene.h"
#include "screens/ShopLayer.h"
#include "screens/widgets/Buttons.h"

namespace {

constexpr Color CREAM{238, 217, 174};
constexpr Size BOX_SIZE{200, 35};
constexpr float MAIL_BELOW_CENTRE = 40;
constexpr float PASS_BELOW_CENTRE = 80;

/// The info line hangs below the panel, at its left, over the screen beneath.
constexpr Vec2 INFO_CORNER{60, -10};
constexpr TextStyle INFO_STYLE{.scale = 0.4, .wrap = 220, .fit = {220, 70}, .align = Align::Left};
/// Kept free between the info line and a button of the screen beneath.
constexpr float INFO_MARGIN = 4;
/// A smaller text can't be read; the info shows none rather than that.
constexpr float LEAST_INFO_SCALE = 0.25f;

/// The top of the highest button that `node` shows below `top` and across `span`, apart from those of `apart`, or
/// `highest` when that is higher.
float highestButtonBelow(const Node& node, const Node& apart, float top, Rect span, float highest = 0) {
    if (&node == &apart || !node.visible)
        return highest;
    if (dynamic_cast<const MenuItem*>(&node)) {
        const Rect box = node.boxInWindow();
        if (box.top() <= top && box.origin.x < span.right() && span.origin.x < box.right())
            highest = std::max(highest, box.top());
    }
    for (const Ref<Node>& child : node.children())
        highest = highestButtonBelow(*child, apart, top, span, highest);
    return highest;
}

/// A long address shows its end, where the player is typing.
std::string shownMail(std::string_view mail) {
    constexpr std::size_t LONGEST = 20;
    const std::u32string characters = decodeUtf8(mail);
    return encodeUtf8(characters.size() > LONGEST ? characters.substr(characters.size() - (LONGEST - 1)) : characters);
}

std::string shownPassword(std::string_view password) {
    return std::string(decodeUtf8(password).size(), '*');
}

} // namespace

LoginLayer::LoginLayer() : frame(*this, sprite("FondoShop.png")) {
    buildPanel();
    buildTextBoxes();
    updateFieldLabels();
    visible = false;
    position = {10, 20};
    pLayerThis = this;
}

LoginLayer::~LoginLayer() {
    if (pLayerThis == this)
        pLayerThis = nullptr;
}

void LoginLayer::buildPanel() {
    Node& panel = *frame.panel;
    const auto [w, h] = panel.size;

    addButton(panel, closeTab(localizedString(STRINGS::LATER), [this] { closeButton(); }),
              {.at = Vec2{w - 55, h - 15}});
    panel.add(label(localizedString(STRINGS::ONLINE_LOGIN), {.scale = 0.6, .fit = {w - 60}}),
              {.at = Vec2{30, h - 35}, .anchor = Anchor::LEFT});
    addButton(panel, wideButton(localizedString(STRINGS::FACEBOOK_CONNECT), 0.5, [this] { loginFacebook(); }),
              {.at = fromCentre(panel, 0, 75)});
    panel.add(label(localizedString(STRINGS::REGISTER_BY_MAIL),
                    {.scale = 0.4, .color = CREAM, .wrap = 220, .fit = {240, 46}}),
              {.at = panel.centre()});
    mailLabel = addField(MAIL_BELOW_CENTRE, [this] { editMail(); });
    passLabel = addField(PASS_BELOW_CENTRE, [this] { editPass(); });
    addButton(panel, smallButton(localizedString(STRINGS::START), [this] { login(); }),
              {.at = fromCentre(panel, 0, -120)});

    infoIcon = panel.add(sprite("InfoLogo.png"), {.at = Vec2{10, -10}, .anchor = Anchor::TOP_LEFT});
    infoLine = panel.add(label(localizedString(STRINGS::CREATE_PROFILE), INFO_STYLE),
                         {.at = INFO_CORNER, .anchor = Anchor::TOP_LEFT});
}

Label* LoginLayer::addField(float belowCentre, Callback onTap) {
    Ref<Sprite> field = sprite("ContenedorRegistroMail.png");
    Label* text = addCaption(*field, {"", {.scale = 0.4, .color = CREAM}});
    addButton(*frame.panel, scaleButton(field, std::move(onTap)), {.at = fromCentre(*frame.panel, 0, -belowCentre)});
    return text;
}

/// The boxes only hold the text and bring up the keyboard; the fields' labels show it.
void LoginLayer::buildTextBoxes() {
    const auto addBox = [this](float belowCentre, const std::string& text, TextBox::Options options) {
        options.size = BOX_SIZE;
        options.background = "green_edit.png";
        options.onChanged = [this](const std::string&) { updateFieldLabels(); };
        TextBox* box = frame.panel->add(make<TextBox>(std::move(options)),
                                        {.at = Vec2{-100, frame.panel->centre().y - belowCentre}, .hidden = true});
        box->setText(text);
        return box;
    };
    mailBox = addBox(MAIL_BELOW_CENTRE, DataOnlineCache::Online_Mail,
                     {.placeholder = localizedString(STRINGS::MAIL),
                      .keyboard = {.layout = Keyboard::Layout::Email, .input = Keyboard::Input::Sensitive}});
    passBox = addBox(PASS_BELOW_CENTRE, DataOnlineCache::Online_Pass,
                     {.placeholder = localizedString(STRINGS::PASS),
                      .maxLength = 20,
                      .keyboard = {.input = Keyboard::Input::Password},
                      .onReturn = [this] { login(); }});
}

void LoginLayer::updateFieldLabels() {
    mailLabel->setText(mailBox->text().empty() ? mailBox->placeholder() : shownMail(mailBox->text()));
    passLabel->setText(passBox->text().empty() ? passBox->placeholder() : shownPassword(passBox->text()));
}

void LoginLayer::show(bool fromMainMenu, ShopLayer* shop) {
    pLayerThis = this;
    continueOnClose = true;
    shopLayer = shop;
    openedFromMainMenu = fromMainMenu;
    openShopOnClose = !fromMainMenu;

    if (!fromMainMenu)
        frame.blocker->position = frame.dim->position = -position;
    else if (MainScene* menu = DataCache::getMainScene())
        moveInto(*menu, {.z = 5});
    fitInfoLine();
    frame.dropIn([this] { setButtonsEnabledOn(); });
}

/// Shrinks the info line, where it must, to end above the buttons of the screen beneath, so that it runs over none.
/// Where they leave it no room to be read, the info doesn't show.
void LoginLayer::fitInfoLine() {
    const Scene* screen = runningScene();
    if (!screen)
        return;
    const Node& panel = *frame.panel;
    // Where the line's corner will be once the panel has landed, centred on this layer.
    const Vec2 corner = toWindow()(fromCentre() - Vec2{panel.width() / 2, panel.height() / 2} + INFO_CORNER);
    const Rect span{{corner.x, 0}, {INFO_STYLE.fit.width, corner.y}};
    const float room = corner.y - highestButtonBelow(*screen, *this, corner.y, span) - INFO_MARGIN;
    const float shrunk = infoLine->fitInto({INFO_STYLE.fit.width, std::clamp(room, 1.f, INFO_STYLE.fit.height)});
    infoIcon->visible = infoLine->visible = INFO_STYLE.scale * shrunk >= LEAST_INFO_SCALE;
}

void LoginLayer::enableAutoOpenShop(ShopLayer* shop) {
    shopLayer = shop;
    openShopOnClose = true;
}

void LoginLayer::closeButton() {
    continueOnClose = false;
    close();
}

void LoginLayer::closeAfterLogin() {
    if (!pLayerThis)
        return;
    pLayerThis->continueOnClose = true;
    pLayerThis->setButtonsEnabledOn(); // A quick login can end before the panel has landed.
    pLayerThis->close();
}

void LoginLayer::close() {
    if (!buttonsEnabled)
        return;
    if (DataCache::FINISH_INTRO)
        SoundManager::playFX(FX::BACK);
    if (MainScene* menu = DataCache::getMainScene(); menu && openedFromMainMenu)
        menu->buttonsEnabled = true;
    buttonsEnabled = mayCreateAccount = false;
    hideLoadingAlert();
    pLayerThis = nullptr;

    // The automatic login closes a panel that nobody opened, and must lead nowhere.
    if (!frame.panel->parent())
        return;
    frame.leave();
    // Also where the panel leaves at once: the main menu wants the answer of the version check first.
    if (continueOnClose)
        after(frame.style.leaveTime, [this] { openNextScreen(); });
}

void LoginLayer::openNextScreen() {
    visible = false;
    if (openShopOnClose)
        autoOpenShop();
    else if (MainScene* menu = DataCache::getMainScene())
        menu->autoOpenOnline();
    removeFromParent();
}

void LoginLayer::autoOpenShop() {
    if (shopLayer && BackendSDKUser::isLoggedIn())
        shopLayer->show();
}

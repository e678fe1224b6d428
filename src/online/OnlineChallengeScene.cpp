#include "online/OnlineChallengeScene.h"

#include "core/Localization.h"
#include "online/Documents.h"
#include "online/ListBoard.h"
#include "online/LoginLayer.h"
#include "online/OnlineScene.h"
#include "online/OwnProfile.h"
#include "online/ProfileScene.h"
#include "screens/MainScene.h"
#include "screens/ShopLayer.h"
#include "screens/widgets/BottomBar.h"
#include "screens/widgets/Buttons.h"

namespace {

constexpr ListBoard::Layout BOARD{.image = "FondoShop.png",
                                  .tabsY = -125,
                                  .statusY = 90,
                                  .listY = -100,
                                  .rivalY = 80,
                                  .rivalButton = RivalView::Button::Challenge};

/// The flag names the side of the screen that opened this one, so the boards come from the other.
Edge entryEdge() {
    return DataCache::CHALLENGE_SCENE_FROM_LEFT ? Edge::Right : Edge::Left;
}

} // namespace

OnlineChallengeScene* OnlineChallengeScene::layerThis = nullptr;
int OnlineChallengeScene::m_iIDListChallenges = 0;

Ref<Scene> OnlineChallengeScene::scene() {
    return sceneOf<OnlineChallengeScene>();
}

OnlineChallengeScene::OnlineChallengeScene() {
    layerThis = this;
    m_iIDListChallenges = 0;
    addMenuBackground(*this);
    buildBoards();
    buildSearchBar();
    buildBottomBar();
    shopLayer = add(make<ShopLayer>());
    LoginLayer::pLayerThis = nullptr;

    board->showStatus("Loading");
    searchChallengesID();
    startUpdates();
}

OnlineChallengeScene::~OnlineChallengeScene() {
    if (layerThis == this)
        layerThis = nullptr;
    if (TableViewLayer::m_pParentChallenges == this)
        TableViewLayer::m_pParentChallenges = nullptr;
}

void OnlineChallengeScene::buildBoards() {
    const std::array<TabStrip::Tab, 3> tabs{{
        {STRINGS::FACEBOOK, [this] { goToTabMatches(); }},
        {STRINGS::FAVORITES, [this] { goToTabRequests(); }},
        {STRINGS::ALL, [this] { goToTabStadistics(); }},
    }};
    addListBoard(BOARD, tabs, {.onSwitch = [this] { toggleFav(); }, .onButton = [this] { challengePofile(); }});
    board->add(sprite("BasePerfilWhite.png"), {.at = fromCentre(*board, 0, 10)});
    slideBoardIn(*board, entryEdge(), -20);

    profile = add(make<MiniProfile>([this] { completeProfile(); }));
    slideBoardIn(*profile, entryEdge(), 190);
}

void OnlineChallengeScene::buildSearchBar() {
    Ref<MenuItem> field = plainButton("BuscadorBig.png", [this] { openSearch(); });
    searchLabel = field->add(label("", {.scale = 0.5, .fit = {170}}), {.at = field->centre(), .z = 1});
    addButton(*board, field, {.at = Vec2{board->width() / 2, board->height() - field->height() / 2 + 3}, .z = 1000});
    showSearchPrompt();

    const auto showTyped = [this](const std::string& text) {
        searchLabel->setText(text);
        searchLabel->color = BLACK;
    };
    searchBox = add(make<TextBox>(TextBox::Options{
                        .size = {200, 50},
                        .background = "green_edit.png",
                        .maxLength = 15,
                        .keyboard = {.input = Keyboard::Input::CapitalWords, .returnKey = Keyboard::ReturnKey::Send},
                        .onChanged = showTyped,
                        .onReturn = [this] { goToTabSearch(); },
                    }),
                    {.at = Vec2{-400, 8000}, .hidden = true});
}

void OnlineChallengeScene::buildBottomBar() {
    using Button = BottomBar::Button;
    bar = add(make<BottomBar>(
        Button{.icon = "IconoVolver.png", .text = localizedString(STRINGS::BACK), .onTap = [this] { main(); }},
        Button{.text = localizedString(STRINGS::SHOP), .onTap = [this] { shop(); }},
        Button{.icon = "IconoHome.png", .text = "Home", .onTap = [this] { challenge(); }, .iconAt = Vec2{67, 36}}));
    bar->slideInFrom(entryEdge());
}

void OnlineChallengeScene::goToTab(FinderTab pressed) {
    SoundManager::playFX(FX::BUTTON);
    if (std::exchange(tab, pressed) != pressed || pressed == FinderTab::Name)
        updateTabVisibility();
}

void OnlineChallengeScene::updateTabVisibility() {
    if (tab != FinderTab::Name)
        showSearchPrompt();
    board->clear(static_cast<int>(tab) - static_cast<int>(FinderTab::Facebook));
    if (tab != FinderTab::Rival)
        board->showStatus("Loading");

    switch (tab) {
    case FinderTab::Facebook: getFBFriends(); break;
    case FinderTab::Favourites: getFavoritePlayers(); break;
    case FinderTab::All: countAndGetAllPlayers(); break;
    case FinderTab::Name: getSearchPlayers(); break;
    case FinderTab::Rival: showRivalView(); break;
    }
}

void OnlineChallengeScene::challengePofile() {
    sendChallenge(rival.id, rival.name, visit->guard([this](bool ok) { onEndCreateChallenge(ok); }));
}

void OnlineChallengeScene::onEndCreateChallenge(bool ok) {
    if (ok)
        searchProfileUser();
}

void OnlineChallengeScene::openSearch() {
    searchBox->setText("");
    searchBox->open();
    showSearchPrompt();
}

void OnlineChallengeScene::showSearchPrompt() {
    searchLabel->setText(Localization::get().GetSearchText());
    searchLabel->color = {166, 166, 166};
}

void OnlineChallengeScene::update(Seconds) {
    profile->updateCoins();
    if (!board->list || board->showPullHint())
        return;
    if (players.empty())
        board->status->setText("NO USERS"); // Seen only once a pull has brought the status line up.
    else
        board->status->visible = false;
}

void OnlineChallengeScene::main() {
    if (!std::exchange(buttonsEnabled, false))
        return;
    SoundManager::playFX(FX::BACK);
    const float beyondEdge = DataCache::WIN_WIDTH + 20 + board->anchor.x * board->width();
    slideOutThen(beyondEdge, DataCache::WIN_WIDTH + 200, [this] { goToMain(); });
}

void OnlineChallengeScene::shop() {
    shopLayer->show();
}

void OnlineChallengeScene::challenge() {
    SoundManager::playFX(FX::FORWARD);
    leaveFor(MainScene::scene());
}

void OnlineChallengeScene::completeProfile() {
    SoundManager::playFX(FX::FORWARD);
    const float beyondEdge = -20 - board->width();
    slideOutThen(beyondEdge, beyondEdge, [this] { goToProfile(); });
}

void OnlineChallengeScene::slideOutThen(float boardsX, float barX, Callback goOn) {
    slideAwayTo(*board, boardsX);
    slideAwayTo(*profile, boardsX);
    slideAwayTo(*bar, barX);
    after(SLIDE_OUT_TIME, std::move(goOn));
}

void OnlineChallengeScene::goToMain() {
    leaveFor(OnlineScene::scene());
}

void OnlineChallengeScene::goToProfile() {
    leaveFor(ProfileScene::scene(true));
}

void OnlineChallengeScene::leaveFor(Ref<Scene> next, Seconds fade) {
    layerThis = nullptr;
    board->stopLoading();
    replaceScene(std::move(next), fade);
}

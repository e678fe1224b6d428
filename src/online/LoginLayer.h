#pragma once

#include "backend/Accounts.h"
#include "core/Game.h"
#include "engine/TextBox.h"
#include "screens/widgets/OverlayFrame.h"

class ShopLayer;

/// The login panel, the chain of requests behind it, and the one way to save the account's profile.
///
/// The chain is: log in (creating the account if that fails), fetch the account, load its profile (creating it if
/// there is none), close the panel. Its steps are static because the automatic login runs them without a panel.
class LoginLayer : public Layer {
public:
    LoginLayer();
    ~LoginLayer() override;

    /// The panel that a finished login closes, if any.
    static inline LoginLayer* pLayerThis = nullptr;

    /// After a login, a panel of the main menu leads to the lobby and any other to `shop`.
    void show(bool fromMainMenu, ShopLayer* shop);
    /// Makes the panel that is showing lead to this store.
    void enableAutoOpenShop(ShopLayer* shop);

    // Where the automatic login enters the chain. When it fails the player stays logged out.
    static void onLogin(bool success);
    static void openFacebookSession();

    static void onLogout(bool success);

    /// Asks the backend whether this version may play online, and calls back once `i_IsLastVersion` holds the answer.
    static void checkVersion(Callback onChecked = {});

    /// Loads the account's profile into DataOnlineCache and DataCache.
    static void getDataProfile(bool showIndicator);
    /// Saves the player's values on the profile read afresh: after a match, a purchase, an edit and a turn's upload.
    /// AccountProfile writes the profile by itself too: when a read (at login, or the store's) finds it lacking what
    /// this device has kept, and when a loadout is paid. The favourites are written apart, below.
    static void updateProfile(bool showIndicator);

    static void addFavorites(const std::string& accountId);
    /// Leaves an empty entry in DataOnlineCache::FavoritesFriends.
    static void removeFavorites(const std::string& accountId);

private:
    // The panel: LoginLayer.cpp
    void buildPanel();
    void buildTextBoxes();
    Label* addField(float belowCentre, Callback onTap);
    void updateFieldLabels();
    void fitInfoLine();
    void editMail() { mailBox->open(); }
    void editPass() { passBox->open(); }
    void setButtonsEnabledOn() { buttonsEnabled = true; }
    void closeButton();
    static void closeAfterLogin();
    void close();
    void openNextScreen();
    void autoOpenShop();

    // Logging in: LoginLayerAccount.cpp
    void login();
    void loginFacebook();
    static void onFacebookOpenSession(bool success, bool cancelled, const std::string& error);
    static void onFacebookMe(const Json& reply);
    void createUser();
    void createFacebookUser();
    void requestAccount(TCredentials credentials);
    static void onCreateUser(bool success, bool withFacebook);
    static void onMe(bool success, const TUserProfile* account);

    // The profile, kept by AccountProfile: LoginLayerProfile.cpp
    static void onEndGetProfile(const Json& document);
    static void onEndUpdateProfile(bool, const Json&) { hideLoadingAlert(); }
    static void onEndCreateProfile(bool success, const Json& reply);
    static void getActualVersion(bool success, const Json& reply);
    static void getFavorites(std::string_view fav);
    /// The backend keeps the favourites; a change that it missed is made again by the next toggle.
    static void onEndUpdateFavorites(bool, const Json&) {}
    static void onFacebookGetFriends(const Json& reply);

    /// The nick of the account being created.
    static inline std::string sNick;

    OverlayFrame frame;
    TextBox* mailBox = nullptr;
    TextBox* passBox = nullptr;
    Label* mailLabel = nullptr;
    Label* passLabel = nullptr;
    Sprite* infoIcon = nullptr;
    Label* infoLine = nullptr;
    ShopLayer* shopLayer = nullptr;

    bool buttonsEnabled = true;
    bool openedFromMainMenu = true;
    bool continueOnClose = true;
    bool openShopOnClose = false;
    bool facebookLogin = false;
    /// Set by the player's own attempt to log in, and good for one account.
    bool mayCreateAccount = false;
};

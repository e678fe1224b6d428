#pragma once

#include "backend/BackendSDKPush.h"
#include "engine/Engine.h"

#include <string>

/// What differs from one installation to the next. Without a server URL the game is offline.
struct GameSettings {
    std::string apiKey;
    std::string apiSecret;
    std::string apiServerUrl;
    std::string apiVersion = "v1";
    std::string facebookAppId;
    std::string packageName = "com.marrowfen.quadrello";

    /// From QUADRELLO_API_KEY, QUADRELLO_API_SECRET, QUADRELLO_API_URL and QUADRELLO_FACEBOOK_APP_ID.
    static GameSettings fromEnvironment();

    std::string storePageUrl() const { return "market://details?id=" + packageName; }
};

/// Starts the game, and follows it into the background and back.
class GameApplication final : public engine::Application, public BackendSDKPushListener {
public:
    explicit GameApplication(GameSettings settings);
    /// Forgets all shared state, so that another game can start in this process. Stop the engine first.
    ~GameApplication() override;
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    static GameApplication& get();

    bool startUp() override;
    void enterBackground() override;
    void enterForeground() override;
    void didReceiveRemoteNotification(const PushPayload& payload) override;

    /// True for 0.7 s after a return to the foreground, as when the player has tapped a notification.
    static bool hasJustResumed();

    const GameSettings settings;

private:
    void initializeBackend();
};

#pragma once

#include "driver/Controls.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Platform.h"
#include "host/Host.h"

#include <set>

/// Stands in for the device: its host, its platform and its sound card. It writes down what it is asked.
class ScriptedHost final : public Host, public engine::Platform, public engine::Audio {
public:
    /// Installs itself as the host and as the log's sink.
    ScriptedHost(const engine::Assets& assets, bool online);
    ~ScriptedHost() override;
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    /// All since the last call.
    HostRecord takeRecord();
    /// Hands the game the Facebook answers that are due. Called before each frame.
    void answerFacebook();

    bool busy = false;
    engine::Language deviceLanguage = engine::Language::English;
    /// The Facebook user: {"id", "first_name", "friends": [ids]}. While it has no id, sessions fail.
    Json facebookUser;

    void alertLoading() override;
    void cancelAlertLoading() override;
    void showVideo() override { note({"showVideo"}); }
    bool isOnline() override;
    void buyShop(const std::string& productKey) override { note({"buyShop", productKey}); }
    void OpenUrl(const std::string& url) override { note({"openURL", url}); }
    std::string getOpenUDID() override { return "scripted-device"; }

    void facebookOpenSession(const Texts& permissions, const std::string& type) override;
    void facebookCloseSession() override;
    void facebookRequest(const std::string& graphPath, const Parameters& parameters, const std::string& method,
                         const std::string& callbackName) override;
    void facebookDialog(const std::string& name, const Parameters& parameters,
                        const std::string& callbackName) override;
    std::optional<std::string> facebookAccessToken() override { return accessToken; }

    engine::Language language() const override { return deviceLanguage; }
    void showMessageBox(const std::string& title, const std::string& text) override {
        note({"messageBox", title, text});
    }
    void showKeyboard(const engine::TextBox& /*box*/) override { note({"showKeyboard"}); }
    void hideKeyboard() override { note({"hideKeyboard"}); }
    void quit() override { note({"quit"}); }

    void preloadMusic(std::string_view name) override { assets.path(name); }
    void preloadEffect(std::string_view name) override { assets.path(name); }
    void playMusic(std::string_view name) override { hear(name); }
    void stopMusic() override { note({"stopMusic"}); }
    void playEffect(std::string_view name) override { hear(name); }
    void stopEffects() override { note({"stopEffects"}); }
    void setVolumes(float /*music*/, float /*effects*/) override {}
    void pause() override { note({"pauseAudio"}); }
    void resume() override { note({"resumeAudio"}); }

private:
    void note(Texts call, const Parameters& parameters = {});
    void hear(std::string_view name);

    const engine::Assets& assets;
    bool online;
    HostRecord record;
    std::set<std::string> knownSounds;
    std::optional<std::string> accessToken;
    std::vector<std::pair<std::string, std::string>> facebookEvents;
};

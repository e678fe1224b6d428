#pragma once

#include "Dialog.h"
#include "engine/Platform.h"
#include "host/Host.h"

#include <deque>

namespace desktop {

/// What a phone does for the game, done on a desktop. It is the installed host while it lives.
/// There is no store, advertising or Facebook here, so a dialog stands in for each.
class DesktopHost final : public Host, public engine::Platform {
public:
    explicit DesktopHost(bool hasServer);
    ~DesktopHost() override;

    void alertLoading() override { loading = true; }
    void cancelAlertLoading() override { loading = false; }
    void showVideo() override;
    bool isOnline() override { return hasServer; }
    void buyShop(const std::string& productKey) override;
    void OpenUrl(const std::string& url) override;
    void facebookOpenSession(const Texts& permissions, const std::string& type) override;
    void facebookReauthorizeSession(const Texts& permissions, const std::string& type) override;

    engine::Language language() const override;
    void showMessageBox(const std::string& title, const std::string& text) override;
    void showKeyboard(const engine::TextBox& box) override;
    void hideKeyboard() override;
    void quit() override { quitting = true; }

    // For the main loop

    bool wantsToQuit() const { return quitting; }
    bool isLoading() const { return loading; }
    /// The oldest one not yet answered, if any.
    const Dialog* dialog() const { return dialogs.empty() ? nullptr : &dialogs.front(); }
    bool blocksInput() const { return loading || dialog(); }
    void answerDialog(Dialog::Answer answer);
    /// Gives the game the answers that must not reach it in the middle of its own call.
    void deliverEvents();

private:
    void refuseFacebook(std::string event);

    bool hasServer;
    bool loading = false;
    bool quitting = false;
    std::deque<Dialog> dialogs;
    std::vector<std::string> facebookEvents;
};

} // namespace desktop

/*
 * Answers the game's requests to its host with dialogs, SDL calls and a few flags. Dialogs wait in
 * a queue: the front one has the player's attention, and answering it removes it and, on OK, runs
 * the callback it carries. A Facebook request is refused with a message at once, but its failure
 * event waits until deliverEvents passes it to the game.
 */
#include "DesktopHost.h"

#include "Locale.h"

#include "backend/BackendSDKFacebook.h"
#include "core/HostCallbacks.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace desktop {

using engine::Language;

namespace {

constexpr const char* NO_FACEBOOK = "Facebook is not available on the desktop. Log in with an e-mail address instead.";

} // namespace

DesktopHost::DesktopHost(bool hasServer) : hasServer(hasServer) {
    setHost(this);
}

DesktopHost::~DesktopHost() {
    setHost(nullptr);
}

void DesktopHost::showVideo() {
    dialogs.emplace_back("Stand-in for a video",
                         "There is no advertising on the desktop. OK counts as a video watched to its end.",
                         videoWatched);
}

void DesktopHost::buyShop(const std::string& productKey) {
    // Only the last character counts, read as a digit: a key that ends in 3 gives pack 3, and an
    // empty key gives 0.
    const int pack = productKey.empty() ? 0 : productKey.back() - '0';
    dialogs.emplace_back(
        "Stand-in for a purchase",
        fmt::format("There is no store on the desktop, and nothing is charged. OK counts as buying coin pack {}.",
                    pack),
        [pack] { coinPackBought(pack); });
}

void DesktopHost::OpenUrl(const std::string& url) {
    // An address that doesn't begin with http is not handed to SDL at all. It is shown as text, as
    // is one that SDL fails to open.
    if (!url.starts_with("http") || SDL_OpenURL(url.c_str()) != 0)
        showMessageBox("This link opens only on a phone", url);
}

void DesktopHost::facebookOpenSession(const Texts&, const std::string&) {
    refuseFacebook("OPEN_SESSION_ERROR");
}

void DesktopHost::facebookReauthorizeSession(const Texts&, const std::string&) {
    refuseFacebook("REAUTHORIZE_SESSION_ERROR");
}

void DesktopHost::refuseFacebook(std::string event) {
    showMessageBox("Facebook", NO_FACEBOOK);
    facebookEvents.push_back(std::move(event));
}

void DesktopHost::deliverEvents() {
    // The queue is emptied before the first call, so an event that the game causes while it
    // handles this one waits for the next delivery and doesn't disturb the loop.
    for (const std::string& event : std::exchange(facebookEvents, {}))
        BackendSDKFacebook::sharedFacebook().onStatus(event, NO_FACEBOOK);
}

Language DesktopHost::language() const {
    // The first of these that is set wins, as it does for every program's messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* locale = SDL_getenv(variable); locale && *locale)
            return languageOfLocale(locale);
    return Language::English;
}

void DesktopHost::showMessageBox(const std::string& title, const std::string& text) {
    // A failure that repeats is worth dismissing once.
    if (std::ranges::none_of(dialogs, [&](const Dialog& waiting) { return waiting.says(title, text); }))
        dialogs.emplace_back(title, text);
}

void DesktopHost::showKeyboard(const engine::TextBox&) {
    SDL_StartTextInput();
}

void DesktopHost::hideKeyboard() {
    SDL_StopTextInput();
}

void DesktopHost::answerDialog(Dialog::Answer answer) {
    // There must be a dialog waiting. The callback is copied and the dialog removed before the
    // call, since removal destroys the original and the callback may queue a dialog of its own.
    const engine::Callback onConfirm = dialogs.front().onConfirm;
    dialogs.pop_front();
    if (answer == Dialog::Answer::Confirm && onConfirm)
        onConfirm();
}

} // namespace desktop

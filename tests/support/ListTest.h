#pragma once

#include "support/OnlineTest.h"

#include <deque>

/// A test of the lobby's or the player search's lists, played as Ann.
class ListTest : public OnlineTest {
protected:
    using Texts = std::vector<std::string>;

    /// A row's middle is the window's, give or take a point.
    static constexpr float LEFT_HALF = -40;
    static constexpr float RIGHT_HALF = 40;

    Peer& addPeer(const std::string& name, UserProfileDocument profile = {}) {
        return peers.emplace_back(service, name, std::move(profile));
    }

    /// Each row in view as "name score badge", from the top.
    Texts rows() {
        const Texts texts = game->view().texts();
        Texts found;
        for (std::size_t i = 3; i + 1 < texts.size(); ++i)
            if (texts[i] == "View Profile")
                found.push_back(texts[i - 3] + " " + texts[i - 1] + " " + texts[i + 1]);
        return found;
    }

    void openTab(std::string_view caption) {
        game->tap(caption);
        game->wait(0.5);
    }

    void tapRow(std::string_view name, float x) {
        game->tap({game->windowCentre().x + x, game->find(name).at.y});
        game->wait(0.5);
    }

    /// Holds the list pulled down by `distance`; `release` lets it go.
    void pull(float distance) {
        game->down(game->windowCentre());
        game->move(game->windowCentre() - engine::Vec2{0, distance});
        game->wait(0.5);
    }
    void release() {
        game->up(game->windowCentre());
        game->wait(0.5);
    }

    std::deque<Peer> peers;
    Peer& ann = addPeer("ann");
};

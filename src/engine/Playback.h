#pragma once

#include "engine/Actions.h"

namespace engine {

/// One action being played on one node.
class Playback {
public:
    using Ticks = Action::Ticks;

    Playback(Node& node, Action action, bool isTimer) : isTimer(isTimer), target(&node), action(std::move(action)) {}

    /// Null once the playback is over.
    Node* node() const { return target; }
    /// Ends it at once.
    void stop();
    /// Ends it because its node was removed: steps that are due at this very instant still run.
    void drop() { target = nullptr; }

    /// The time until a step begins or ends.
    Ticks untilDue() const { return due - elapsed; }
    /// Moves on by at most `untilDue`, and shows the steps under way.
    void advance(Ticks time);
    /// Ends and begins the steps that are due. Returns false when it has to wait for the next frame, which
    /// `frameIsNew` says has just begun.
    bool runDueSteps(bool frameIsNew);

    const bool isTimer;

private:
    struct Underway {
        const Action::Step* step;
        Action::Tween tween;

        Ticks end() const { return step->start + step->length; }
    };

    void showUnderway();
    void planNext();

    Node* target;
    Action action;
    std::vector<Underway> underway;
    std::size_t nextStep = 0;
    Ticks elapsed{};
    Ticks due{};
    bool stopped = false;
};

} // namespace engine

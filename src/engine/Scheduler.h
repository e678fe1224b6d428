#pragma once

#include "engine/Playback.h"

#include <memory>

namespace engine {

/// Plays every node's actions and timers in the order of their due times, then calls the per-frame updates.
class Scheduler {
public:
    void add(std::shared_ptr<Playback> playback);
    void addUpdates(Node& node) { updated.push_back(&node); }
    void removeUpdates(Node& node);

    /// One frame of the running scene.
    void advance(Seconds elapsed);
    /// Plays the actions under `root` alone, paused or not.
    void fastForward(const Node& root, Seconds time);

private:
    using Ticks = Action::Ticks;

    struct Entry {
        std::shared_ptr<Playback> playback;
        Ticks reached{};     ///< How far into the frame it has been played.
        bool fresh = true;   ///< Nothing of it has run, or been started, in this frame.
        bool parked = false; ///< It waits for the next frame.
    };

    /// With a root, plays the nodes under it; without, those that run and are not paused.
    void playFrame(Ticks length, const Node* root);
    Entry* firstDue(Ticks length, const Node* root);
    static bool plays(const Entry& entry, const Node* root);

    std::vector<Entry> entries;
    std::vector<Node*> updated;
    Ticks now{}; ///< Within the frame: the due time of the step that runs.
};

} // namespace engine

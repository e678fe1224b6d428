/*
 * Runs the steps of many playbacks in one common time order within a frame. playFrame keeps taking
 * the entry that firstDue finds, moves it to its due time and runs its steps, then plays the
 * remainder of the frame for all. `reached` tells how far each entry has come, and `now` is the
 * moment being played.
 */
#include "engine/Scheduler.h"

#include "engine/Node.h"

#include <algorithm>
#include <utility>

namespace engine {

void Scheduler::add(std::shared_ptr<Playback> playback) {
    // A playback added by a step 5 ms into a 16 ms frame plays the remaining 11 ms. Not being
    // fresh, it leaves steps that wait for a frame to the next one.
    entries.push_back({.playback = std::move(playback), .reached = now, .fresh = false});
}

void Scheduler::removeUpdates(Node& node) {
    // Only blanked, because the list may be in use.
    std::ranges::replace(updated, &node, nullptr);
}

void Scheduler::advance(Seconds elapsed) {
    playFrame(std::chrono::ceil<Ticks>(elapsed), nullptr);

    // Updates may add nodes, so the loop goes by index and leaves the new ones for the next frame.
    for (std::size_t i = 0, count = updated.size(); i < count; ++i) {
        if (Node* node = updated[i]; node && node->isRunning() && !node->isPaused())
            node->update(elapsed);
    }
    std::erase(updated, nullptr);
}

void Scheduler::fastForward(const Node& root, Seconds time) {
    constexpr Ticks FRAME = std::chrono::milliseconds(20);
    // The last slice may be shorter: 50 ms plays as 20, 20 and 10.
    for (Ticks left = std::chrono::ceil<Ticks>(time); left > Ticks::zero(); left -= FRAME)
        playFrame(std::min(left, FRAME), &root);
}

void Scheduler::playFrame(Ticks length, const Node* root) {
    const Ticks outerNow = std::exchange(now, {}); // A step may itself fast-forward.
    for (Entry& entry : entries) {
        entry.reached = {};
        entry.fresh = true;
        entry.parked = false;
    }

    while (Entry* entry = firstDue(length, root)) {
        // This copy keeps the playback alive while its steps run, even if its entry goes.
        const std::shared_ptr<Playback> playback = entry->playback;
        now = entry->reached += playback->untilDue();
        playback->advance(playback->untilDue());
        // The steps may add entries, so `entry` is not to be trusted afterwards.
        if (!playback->runDueSteps(std::exchange(entry->fresh, false) && now == Ticks::zero()) && playback->node())
            std::ranges::find(entries, playback, &Entry::playback)->parked = true;
    }

    for (Entry& entry : entries) {
        if (plays(entry, root))
            entry.playback->advance(length - entry.reached);
        entry.reached = outerNow;
    }
    std::erase_if(entries, [](const Entry& entry) { return !entry.playback->node(); });
    now = outerNow;
}

Scheduler::Entry* Scheduler::firstDue(Ticks length, const Node* root) {
    Entry* first = nullptr;
    // One tick beyond the frame, so that a step due exactly at its end still runs. On a tie the
    // entry added first wins.
    Ticks earliest = length + Ticks(1);
    for (Entry& entry : entries) {
        if (!plays(entry, root)) {
            // Time spent not playing is skipped: a node resumed by a step at 8 ms goes on from
            // there.
            entry.reached = now;
        } else if (const Ticks due = entry.reached + entry.playback->untilDue(); due < earliest) {
            earliest = due;
            first = &entry;
        }
    }
    return first;
}

bool Scheduler::plays(const Entry& entry, const Node* root) {
    const Node* node = entry.playback->node();
    if (!node || entry.parked)
        return false;
    if (!root)
        return node->isRunning() && !node->isPaused();
    while (node && node != root)
        node = node->parent();
    return node != nullptr;
}

} // namespace engine

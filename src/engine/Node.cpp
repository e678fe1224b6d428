/*
 * Keeps the scene tree, places its nodes and walks it for drawing. `nodes` stays sorted by depth,
 * which both insertByZ and accept rely on, while `arrival` remembers the order of adding.
 * Attaching sets up a child before it enters the scene; removing takes the node out of the tree,
 * then off the scene, and only then drops its actions, timers and updates. Time itself is left to
 * the engine's scheduler, with which nodes register their playbacks and updates.
 */
#include "engine/Node.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

/// Orders arrivals and entries.
std::uint64_t nextTicket() {
    // The first ticket is 1, which leaves 0 to mean "not on the scene" in `entry`.
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace

Node::~Node() {
    for (const auto& playback : playbacks)
        playback->stop();
    if (wantsUpdates)
        Engine::get().scheduler->removeUpdates(*this);
    // A child may outlive its parent through a Ref held elsewhere, and must not point back to it.
    for (const Ref<Node>& child : nodes)
        child->owner = nullptr;
}

Transform Node::toParent() const {
    Transform transform{{scale.x, 0}, {0, scale.y}, {}};
    if (rotation != 0) {
        const float radians = rotation * std::numbers::pi_v<float> / 180;
        transform.xAxis = Vec2{std::cos(radians), -std::sin(radians)} * scale.x;
        transform.yAxis = Vec2{std::sin(radians), std::cos(radians)} * scale.y;
    }
    // The shift puts the anchor, not the corner, on `position`. With size 100 by 40, a central
    // anchor and scale 2, the pivot (50, 20) lands on (100, 40), so the shift is (-100, -40).
    // Placed by corner it is (-50, -20), and at scale 1 nothing, which leaves the corner on
    // `position`.
    const Vec2 pivot{anchor.x * size.width, anchor.y * size.height};
    const Vec2 shift = (placedByCorner ? pivot : Vec2{}) - transform(pivot);
    transform.origin = position + shift;
    return transform;
}

Transform Node::toWindow() const {
    return owner ? owner->toWindow() * toParent() : toParent();
}

bool Node::isShown() const {
    return visible && (!owner || owner->isShown());
}

void Node::attach(Ref<Node> child, const Placement& placement) {
    Node& node = *child;
    // Also drops the child's actions, timers and updates, so moving a node to another parent ends
    // them.
    node.removeFromParent();
    node.position = placement.at.value_or(node.position);
    node.anchor = placement.anchor.value_or(node.anchor);
    node.scale = placement.scale.value_or(node.scale);
    node.color = placement.color.value_or(node.color);
    node.opacity = placement.opacity.value_or(node.opacity);
    // `hidden` can hide a child but never shows one that was already invisible.
    node.visible = node.visible && !placement.hidden;
    node.depth = placement.z;
    node.arrival = nextTicket();
    node.owner = this;
    insertByZ(std::move(child));
    if (isRunning())
        node.enterScene();
}

void Node::insertByZ(Ref<Node> child) {
    // Goes after its equals: a 0 put into depths -1, 0, 0, 2 lands just before the 2. The child's
    // depth must be set by now.
    const auto place = std::ranges::upper_bound(nodes, child->depth, {}, &Node::depth);
    nodes.insert(place, std::move(child));
}

// `child` must be among `nodes`, as the search result is used unchecked.
Ref<Node> Node::extract(const Node& child) {
    const auto place = std::ranges::find(nodes, &child, &Ref<Node>::get);
    Ref<Node> extracted = std::move(*place);
    nodes.erase(place);
    return extracted;
}

void Node::setZ(int z) {
    if (!owner) {
        depth = z;
        return;
    }
    // Taken out by extract rather than removeFromParent, which would drop its schedule. The Ref
    // keeps the node alive in between.
    Ref<Node> self = owner->extract(*this);
    depth = z;
    owner->insertByZ(std::move(self));
}

void Node::removeFromParent() {
    if (!owner)
        return;
    // The engine's list holds the node from here on, so `this` stays valid through the lines below
    // even if the parent had the last Ref.
    Engine::get().removed.push_back(owner->extract(*this));
    owner = nullptr;
    leaveScene();
    dropSchedule();
}

Node* Node::childWithTag(int wanted) const {
    const auto child = std::ranges::find(nodes, wanted, &Node::tag);
    return child == nodes.end() ? nullptr : child->get();
}

void Node::enterScene() {
    entry = nextTicket();
    // Tickets follow the order of adding, not of drawing, and so decide who is asked first about a
    // touch. The copy leaves `nodes` in drawing order.
    std::vector<Ref<Node>> byArrival = nodes;
    std::ranges::sort(byArrival, {}, &Node::arrival);
    for (const Ref<Node>& child : byArrival)
        child->enterScene();
}

void Node::leaveScene() {
    entry = 0;
    for (const Ref<Node>& child : nodes)
        child->leaveScene();
}

ActionHandle Node::run(Action action) {
    return play(std::move(action), false);
}

ActionHandle Node::after(Seconds time, Callback callback) {
    return run(sequence(delay(time), call(std::move(callback))));
}

void Node::every(Seconds interval, Callback callback) {
    play(forever(sequence(delay(interval), call(std::move(callback)))), true);
}

ActionHandle Node::play(Action action, bool isTimer) {
    // Playbacks that have lost their node are cleared out here, so a few may linger until the next
    // action starts.
    std::erase_if(playbacks, [](const auto& playback) { return !playback->node(); });
    playbacks.push_back(std::make_shared<Playback>(*this, std::move(action), isTimer));
    Engine::get().scheduler->add(playbacks.back());
    return playbacks.back();
}

void Node::stop(const ActionHandle& action) {
    if (const auto playback = action.lock())
        playback->stop();
}

void Node::stopActions() {
    stopPlaybacks(false);
}

void Node::stopTimers() {
    stopPlaybacks(true);
}

void Node::stopPlaybacks(bool timers) {
    for (const auto& playback : playbacks) {
        if (playback->isTimer == timers)
            playback->stop();
    }
}

void Node::startUpdates() {
    if (!std::exchange(wantsUpdates, true))
        Engine::get().scheduler->addUpdates(*this);
}

void Node::dropSchedule() {
    for (const auto& playback : playbacks)
        playback->drop();
    playbacks.clear();
    paused = false;
    if (std::exchange(wantsUpdates, false))
        Engine::get().scheduler->removeUpdates(*this);
    // Children go first, so by the time onRemoved runs here the whole subtree below has no actions
    // left.
    for (const Ref<Node>& child : nodes)
        child->dropSchedule();
    onRemoved();
}

// Overwrites the flag all the way down: resuming a parent also resumes a child that was paused by
// itself.
void Node::setPaused(bool value) {
    paused = value;
    for (const Ref<Node>& child : nodes)
        child->setPaused(value);
}

void Node::fastForward(Seconds time) {
    Engine::get().scheduler->fastForward(*this, time);
}

void Node::accept(Visitor& visitor, const Transform& parentToWindow, float inheritedOpacity) const {
    // Half of OPAQUE inside a cascading parent that is itself at half shows at a quarter.
    const float shownOpacity = std::min(opacity, OPAQUE) * inheritedOpacity;
    // A fully faded node with children goes on, since without cascadesOpacity they still show in
    // full. Leaving before beginClip keeps the clip calls paired.
    if (!visible || (shownOpacity <= 0 && nodes.empty()))
        return;
    const Transform transform = parentToWindow * toParent();
    const float passedOn = cascadesOpacity ? shownOpacity / OPAQUE : 1;
    if (clipsChildren)
        visitor.beginClip(transform.bounds({{}, size}));

    auto child = nodes.begin();
    for (; child != nodes.end() && (*child)->depth < 0; ++child)
        (*child)->accept(visitor, transform, passedOn);
    if (shownOpacity > 0)
        visitor.visit(*this, transform, shownOpacity);
    for (; child != nodes.end(); ++child)
        (*child)->accept(visitor, transform, passedOn);

    if (clipsChildren)
        visitor.endClip();
}

Layer::Layer() {
    size = windowSize();
    anchor = Anchor::CENTRE;
    placedByCorner = true;
}

ColorLayer::ColorLayer(Color fill, float startOpacity) {
    color = fill;
    opacity = startOpacity;
}

void ColorLayer::draw(Canvas& canvas, const Transform& toWindow, float shownOpacity) const {
    canvas.fill({{}, size}, toWindow, color, shownOpacity);
}

} // namespace engine

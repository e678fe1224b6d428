#pragma once

#include "engine/Actions.h"
#include "engine/Geometry.h"
#include "engine/Lifetime.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class Playback;

/// A parent owns its children. Keep a Ref only to a node that you take off and put back; a plain pointer does for
/// the rest, and is what a node's own callbacks should capture.
template <class T>
using Ref = std::shared_ptr<T>;

template <class T, class... Arguments>
Ref<T> make(Arguments&&... arguments) {
    return std::make_shared<T>(std::forward<Arguments>(arguments)...);
}

/// Names one running action, for stopping it alone.
using ActionHandle = std::weak_ptr<Playback>;

/// Where and how a child is added. What is left out stays as the child has it.
struct Placement {
    std::optional<Vec2> at{};
    std::optional<Vec2> anchor{};
    std::optional<Scale> scale{};
    std::optional<Color> color{};
    std::optional<float> opacity{};
    bool hidden = false;
    int z = 0;
};

/// What a sprite or a label shows, for tools that look at a screen without drawing it.
struct Appearance {
    enum class Kind { Image, Text } kind;
    std::string_view content;
};

/// An element of the scene tree. A removed node lives until the end of the frame, so any callback may remove its own.
class Node : public Lifetime, public std::enable_shared_from_this<Node> {
public:
    Node() = default;
    virtual ~Node();

    Vec2 position; ///< Of the anchor, from the parent's bottom-left corner.
    Vec2 anchor;   ///< The point that is placed, scaled and turned about, as a fraction of the size.
    Size size;     ///< Before scaling.
    Scale scale;
    float rotation = 0; ///< Clockwise, in degrees.
    float opacity = OPAQUE;
    Color color;
    bool visible = true;
    int tag = 0;

    float width() const { return size.width; }
    float height() const { return size.height; }
    /// The middle of this node in its children's coordinates.
    Vec2 centre() const { return size.centre(); }

    Transform toParent() const;
    Transform toWindow() const;
    Rect boxInWindow() const { return toWindow().bounds({{}, size}); }
    /// Whether this node and all its ancestors are visible.
    bool isShown() const;

    // The tree

    /// Children draw by z, then in the order added; negative z draws behind the parent.
    /// A child that has a parent is removed from it first.
    template <class T>
    T* add(Ref<T> child, const Placement& placement = {}) {
        T* added = child.get();
        attach(std::move(child), placement);
        return added;
    }
    template <class T>
    T* add(Ref<T> child, int z) {
        return add(std::move(child), {.z = z});
    }
    /// Drops the actions and timers of the whole subtree. Harmless without a parent.
    void removeFromParent();
    /// Hands this node to another parent.
    void moveInto(Node& newParent, const Placement& placement = {}) { newParent.attach(shared_from_this(), placement); }
    int z() const { return depth; }
    /// Moves this node among its siblings, as if it had just been added at that z. Its actions and timers go on.
    void setZ(int z);
    Node* parent() const { return owner; }
    const std::vector<Ref<Node>>& children() const { return nodes; } ///< In drawing order.
    Node* childWithTag(int wanted) const;
    /// Whether this node is on the running scene. Until it is, its actions wait.
    bool isRunning() const { return entry != 0; }

    // Time

    ActionHandle run(Action action);
    /// Calls back once; an action like any other.
    ActionHandle after(Seconds time, Callback callback);
    /// Harmless when that action is over.
    static void stop(const ActionHandle& action);
    void stopActions();
    /// Calls back at an interval until stopTimers; stopActions leaves it alone.
    void every(Seconds interval, Callback callback);
    void stopTimers();
    /// Asks for `update` on every frame.
    void startUpdates();
    virtual void update(Seconds /*elapsed*/) {}

    /// Holds the actions, timers and updates of this node and its present descendants, but not their touches.
    void pause() { setPaused(true); }
    void resume() { setPaused(false); }
    bool isPaused() const { return paused; }
    /// Plays the subtree's actions on by `time` at once, in their due order, paused or not.
    void fastForward(Seconds time);

    // Input

    /// The lower priority is asked first, and among equals the node that entered the scene last.
    void listenForTouches(int priority = 0) { touchPriority = priority; }
    /// Points are in the window. A node that answers true claims the touch, and nobody else hears of it.
    virtual bool onTouchBegan(Vec2 /*point*/) { return false; }
    virtual void onTouchMoved(Vec2 /*point*/) {}
    virtual void onTouchEnded(Vec2 /*point*/) {}
    virtual void onTouchCancelled() {}
    /// Asked of the screens on the running scene.
    virtual void onBackKey() {}

    // Drawing

    /// Draws this node alone. `shownOpacity` is its own, faded by the menu or item that holds it; never 0.
    virtual void draw(Canvas& /*canvas*/, const Transform& /*toWindow*/, float /*shownOpacity*/) const {}
    virtual std::optional<Appearance> appearance() const { return std::nullopt; }

    /// Receives the visible nodes of a tree in drawing order.
    struct Visitor {
        virtual ~Visitor() = default;
        virtual void visit(const Node& node, const Transform& toWindow, float shownOpacity) = 0;
        virtual void beginClip(const Rect& box) = 0;
        virtual void endClip() = 0;
    };
    void accept(Visitor& visitor, const Transform& parentToWindow = {}, float inheritedOpacity = 1) const;

protected:
    /// This node, or an ancestor, was removed.
    virtual void onRemoved() {}

    bool placedByCorner = false; ///< `position` is the bottom-left corner's, whatever the anchor.
    bool cascadesOpacity = false;
    bool clipsChildren = false;

private:
    friend class Engine;
    friend class TouchDispatcher;

    void attach(Ref<Node> child, const Placement& placement);
    void insertByZ(Ref<Node> child);
    Ref<Node> extract(const Node& child);
    ActionHandle play(Action action, bool isTimer);
    void stopPlaybacks(bool timers);
    void dropSchedule();
    void setPaused(bool value);
    void enterScene();
    void leaveScene();

    Node* owner = nullptr;
    std::vector<Ref<Node>> nodes;
    std::vector<std::shared_ptr<Playback>> playbacks;
    int depth = 0;
    std::uint64_t arrival = 0; ///< When it was added to its parent.
    std::uint64_t entry = 0;   ///< When it entered the running scene; 0 while it is not on it.
    std::optional<int> touchPriority;
    bool paused = false;
    bool wantsUpdates = false;
};

/// A window-sized node that is placed by its corner and scales about its centre.
class Layer : public Node {
public:
    Layer();
};

/// A layer filled with its colour.
class ColorLayer : public Layer {
public:
    explicit ColorLayer(Color fill, float startOpacity = OPAQUE);
    void draw(Canvas& canvas, const Transform& toWindow, float shownOpacity) const override;
};

/// The root of a tree: one screen, and the overlays that were laid over it.
class Scene : public Layer {
public:
    explicit Scene(Ref<Layer> content) : shown(add(std::move(content))) {}
    Layer& screen() const { return *shown; }

private:
    Layer* shown;
};

/// A new scene around a new screen.
template <class Screen, class... Arguments>
Ref<Scene> sceneOf(Arguments&&... arguments) {
    return make<Scene>(make<Screen>(std::forward<Arguments>(arguments)...));
}

} // namespace engine

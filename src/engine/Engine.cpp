/*
 * Drives one game: advance changes scenes, delivers a network reply and runs the scheduler, draw
 * paints the result, and the input methods pass touches and the back key to the scene. A scene
 * moves from pending to scene to outgoing, and is let go when the fade is over. The free functions
 * at the end reach the single engine through current without a check, so they need one to exist.
 */
#include "engine/Engine.h"

#include "engine/Canvas.h"
#include "engine/HttpClient.h"
#include "engine/KeyValueStore.h"
#include "engine/Scheduler.h"
#include "engine/TextBox.h"
#include "engine/TouchDispatcher.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

Engine* current = nullptr;

class Painter : public Node::Visitor {
public:
    explicit Painter(Canvas& canvas) : canvas(canvas) {}

    void visit(const Node& node, const Transform& toWindow, float shownOpacity) override {
        node.draw(canvas, toWindow, shownOpacity);
    }
    void beginClip(const Rect& box) override { canvas.beginClip(box); }
    void endClip() override { canvas.endClip(); }

private:
    Canvas& canvas;
};

} // namespace

Engine::Engine(const Devices& devices)
    : devices(devices), random(devices.seed), effectsRandom(~devices.seed), httpClient(std::make_unique<HttpClient>()),
      scheduler(std::make_unique<Scheduler>()),
      touches(std::make_unique<TouchDispatcher>()), view{devices.frame, devices.frame}, essentialSize(devices.frame) {
    if (current)
        throw std::logic_error("there can be only one engine at a time");
    current = this;
}

Engine::~Engine() {
    stop();
    // Unanswered requests and unfinished actions may hold nodes, whose destructors still need the engine.
    httpClient.reset();
    // The old scheduler is destroyed only after a new, empty one has taken its place, so
    // destructors that reach for it still find one.
    std::exchange(scheduler, std::make_unique<Scheduler>()).reset();
    current = nullptr;
}

Engine& Engine::get() {
    return *current;
}

bool Engine::start(Application& game) {
    application = &game;
    return game.startUp();
}

void Engine::stop() {
    application = nullptr;
    pending.reset();
    outgoing.reset();
    scene.reset();
    // The list is emptied as a temporary, so destructors may add to removed meanwhile.
    std::exchange(removed, {}).clear();
    devices.store.flush();
}

void Engine::advance(Seconds elapsed) {
    if (paused)
        return;
    if (pending)
        beginSceneChange();
    // A fade of zero passes this test in the very frame that changes scenes, so draw never gets to
    // divide by a zero length.
    if (outgoing && (fadeElapsed += elapsed) >= fadeLength)
        outgoing.reset();

    httpClient->deliverOne();
    scheduler->advance(elapsed);

    // keyboardShown tells a box that has died or stopped running from there being no box, as
    // openTextBox returns null for both.
    if (keyboardShown && !openTextBox())
        giveKeyboardTo(nullptr);
    std::exchange(removed, {}).clear();
}

void Engine::beginSceneChange() {
    touchCancel();
    if (scene)
        scene->leaveScene();
    // pending is already empty when enterScene runs, so a replaceScene made in there stays for the
    // next frame. The first scene has nothing to replace, and so gets no fade.
    outgoing = std::exchange(scene, std::exchange(pending, nullptr));
    fadeLength = pendingFade;
    fadeElapsed = {};
    scene->enterScene();
}

void Engine::replaceScene(Ref<Scene> next, Seconds fade) {
    // A scene that never got to run may be the very one that is calling.
    if (pending)
        removed.push_back(pending);
    pending = std::move(next);
    pendingFade = fade;
}

void Engine::draw(Canvas& canvas) const {
    if (!scene)
        return;
    Painter painter(canvas);
    const auto progress = static_cast<float>(outgoing ? fadeElapsed / fadeLength : 1);
    (progress < 0.5f ? outgoing : scene)->accept(painter);
    // Black grows until the middle, where the scenes swap, and then recedes: a quarter of the way
    // through, 1 - |0.5 - 1| makes it half opaque.
    if (outgoing)
        canvas.fill({{}, view.design}, {}, BLACK, OPAQUE * (1 - std::abs(2 * progress - 1)));
}

void Engine::setDesignSize(Size design, Size essential) {
    // Kept for resizeFrame, which must fit the view again.
    essentialSize = essential;
    view = Viewport::fill(view.frame, design, essential);
}

void Engine::resizeFrame(Size pixels) {
    view = Viewport::fill(pixels, view.design, essentialSize);
}

void Engine::pause() {
    // Without an application the flag stays untouched, and a second pause in a row does nothing.
    if (!application || std::exchange(paused, true))
        return;
    touchCancel();
    application->enterBackground();
    // Comes after enterBackground, so that what the game stores there is committed too.
    devices.store.flush();
}

void Engine::resume() {
    if (application && std::exchange(paused, false))
        application->enterForeground();
}

void Engine::touchDown(Vec2 point) {
    // This check also ensures that there is a scene to dereference.
    if (takesInput())
        touches->down(*scene, point);
}

void Engine::touchMove(Vec2 point) {
    if (takesInput())
        touches->move(point);
}

void Engine::touchUp(Vec2 point) {
    if (takesInput())
        touches->up(point);
}

// Has no takesInput check, because pause and beginSceneChange call it when that is already false.
void Engine::touchCancel() {
    touches->cancel();
}

void Engine::backKey() {
    if (!takesInput())
        return;
    touchCancel();
    scene->screen().onBackKey();
}

Ref<TextBox> Engine::openTextBox() const {
    const Ref<Node> box = keyboardOwner.lock();
    // The cast relies on giveKeyboardTo, which puts nothing but text boxes in keyboardOwner.
    return box && box->isRunning() ? std::static_pointer_cast<TextBox>(box) : nullptr;
}

void Engine::giveKeyboardTo(TextBox* box) {
    keyboardShown = box != nullptr;
    if (box) {
        // A weak reference, so having the keyboard doesn't keep a box alive; advance hides the
        // keyboard once the box is gone.
        keyboardOwner = box->weak_from_this();
        devices.platform.showKeyboard(*box);
    } else {
        keyboardOwner.reset();
        devices.platform.hideKeyboard();
    }
}

Assets& assets() {
    return current->devices.assets;
}

Audio& audio() {
    return current->devices.audio;
}

Platform& platform() {
    return current->devices.platform;
}

KeyValueStore& store() {
    return current->devices.store;
}

HttpClient& http() {
    return current->http();
}

Random& random() {
    return current->random;
}

Random& effectsRandom() {
    return current->effectsRandom;
}

Size windowSize() {
    return current->viewport().design;
}

Scene* runningScene() {
    return current->runningScene();
}

void replaceScene(Ref<Scene> next, Seconds fade) {
    current->replaceScene(std::move(next), fade);
}

void showMessageBox(const std::string& title, const std::string& text) {
    platform().showMessageBox(title, text);
}

} // namespace engine

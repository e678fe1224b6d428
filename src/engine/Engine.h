#pragma once

#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Viewport.h"

#include <string>

namespace engine {

class Assets;
class HttpClient;
class KeyValueStore;
class Scheduler;
class TouchDispatcher;

/// The game, as the engine sees it.
class Application {
public:
    virtual ~Application() = default;

    /// Runs once, and sets the first scene.
    virtual bool startUp() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
};

/// Runs the scenes. Time, input and every device are handed in, so a whole game can run headless and repeatably.
/// One exists at a time, and everything runs on its thread.
class Engine {
public:
    struct Devices {
        Platform& platform;
        Audio& audio;
        Assets& assets;
        KeyValueStore& store;
        Size frame; ///< In pixels.
        std::int64_t seed = 0;
    };

    explicit Engine(const Devices& devices);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();

    // For the host

    /// Starts the application. Call `stop` before the application goes.
    bool start(Application& game);
    /// Destroys every scene and commits the store.
    void stop();
    /// One frame, without drawing: changes scenes, delivers one HTTP reply, then runs actions and updates.
    void advance(Seconds elapsed);
    void draw(Canvas& canvas) const;
    void resizeFrame(Size pixels);
    void pause();
    void resume();
    bool isPaused() const { return paused; }

    /// Points are in design units; see Viewport::toDesign.
    void touchDown(Vec2 point);
    void touchMove(Vec2 point);
    void touchUp(Vec2 point);
    void touchCancel();
    void backKey();
    /// The text box that has the keyboard, if any.
    Ref<TextBox> openTextBox() const;

    // For the game

    void setDesignSize(Size design, Size essential);
    const Viewport& viewport() const { return view; }
    /// Takes effect at the start of the next frame. With a fade (through black) the new scene runs from the fade's
    /// start and the old one stands still. No input is taken until the change is over.
    void replaceScene(Ref<Scene> next, Seconds fade = {});
    /// The incoming one during a fade; null before the first frame.
    Scene* runningScene() const { return scene.get(); }
    /// The scene that the next frame will run.
    Scene* upcomingScene() const { return pending ? pending.get() : scene.get(); }
    bool isChangingScene() const { return pending || outgoing; }

    const Devices devices;
    Random random;
    /// For decoration that is drawn frame by frame, so that the frame rate never changes what `random` gives.
    Random effectsRandom;
    HttpClient& http() { return *httpClient; }

private:
    friend class Node;
    friend class TextBox;

    bool takesInput() const { return scene && !paused && !isChangingScene(); }
    void beginSceneChange();
    void giveKeyboardTo(TextBox* box);

    Application* application = nullptr;
    std::unique_ptr<HttpClient> httpClient;
    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<TouchDispatcher> touches;
    Viewport view;
    Size essentialSize;

    Ref<Scene> scene;
    Ref<Scene> pending;
    Ref<Scene> outgoing;
    Seconds pendingFade{};
    Seconds fadeLength{};
    Seconds fadeElapsed{};
    std::vector<Ref<Node>> removed; ///< Kept alive until the frame ends.
    std::weak_ptr<Node> keyboardOwner;
    bool keyboardShown = false;
    bool paused = false;
};

// The running engine's services
Assets& assets();
Audio& audio();
Platform& platform();
KeyValueStore& store();
HttpClient& http();
Random& random();
Random& effectsRandom();
Size windowSize();
Scene* runningScene();
void replaceScene(Ref<Scene> next, Seconds fade = {});
void showMessageBox(const std::string& title, const std::string& text);

} // namespace engine

#pragma once

#include "core/Types.h"
#include "driver/View.h"

#include <functional>

/// What reached the host, the audio engine and the log.
struct HostRecord {
    std::vector<std::vector<std::string>> calls; ///< Each an operation's name and its arguments.
    std::vector<std::string> sounds;
    std::vector<std::string> log;

    static HostRecord fromJson(const Json& json);
    Json toJson() const;
    int countCalls(std::string_view name) const;
};

/// A player's hands and eyes, on a game in this process or in another: all goes through the driver's commands.
/// What can't be done (a button that isn't there, a screen that never comes) throws std::runtime_error.
class Controls {
public:
    using Vec2 = engine::Vec2;

    virtual ~Controls() = default;
    /// Runs one command of the protocol and gives its answer.
    virtual Json execute(const Json& command) = 0;

    // The commands. Times are in seconds of the game's clock.
    void wait(double seconds) { send("wait", {seconds}); }
    void down(Vec2 point) { send("down", {point.x, point.y}); }
    void move(Vec2 point) { send("move", {point.x, point.y}); }
    void up(Vec2 point) { send("up", {point.x, point.y}); }
    void back() { send("back"); }
    void type(const std::string& text) { send("type", {text}); }
    void erase(int characters) { send("erase", {characters}); }
    void enter() { send("enter"); }
    void pause() { send("pause"); }
    void resume() { send("resume"); }
    virtual View view() { return View::fromJson(send("view")); }
    void shot(const std::string& file) { send("shot", {file}); }
    Json get(const std::string& key) { return send("get", {key}); }
    void set(const std::string& key, Json value) { send("set", {key, std::move(value)}); }
    HostRecord host() { return HostRecord::fromJson(send("host")); }
    void native(const std::string& callback) { send("native", {callback}); }
    void push(Json payload) { send("push", {std::move(payload)}); }
    int deliver() { return send("deliver").asInteger(); }
    Json send(std::string_view name, const std::vector<Json>& arguments = {});

    // Looking
    virtual std::string screen() { return view().screen; }
    bool sees(std::string_view imageOrText) { return view().has(imageOrText); }
    Shown find(std::string_view imageOrText);
    Vec2 windowCentre();
    /// Runs the game until the condition holds, looking every tenth of a second.
    void waitUntil(const std::function<bool()>& condition, std::string_view what, double limit = 30);
    void waitFor(std::string_view imageOrText, double limit = 30);
    /// Also waits for a fade to end.
    void waitForScreen(std::string_view name, double limit = 30);

    // Touching
    void tap(Vec2 point);
    /// Waits until the topmost node with this picture or text is there and stands still, taps it, and runs 0.1 s.
    void tap(std::string_view imageOrText);
    /// In steps of a few points, with a frame or two between them.
    void drag(Vec2 from, Vec2 to);

    // The roads through the game. They find buttons by picture or place, so they work in every language.
    /// From start-up through the title, until the mode menu's buttons work.
    void goToMenu();
    /// From the mode menu until the board takes touches, with the settings as they stand and no tutorial.
    void startMatch(GameMode mode);
    /// One of the bottom bar's buttons: -1 left, 0 middle, 1 right.
    void tapBottomBar(int side);
    Vec2 dotAt(int column, int row);
    Vec2 squareAt(int column, int row);
    /// Drags from a dot to its neighbour; takes no time.
    void drawLine(int column, int row, int columnStep, int rowStep);

private:
    std::optional<Vec2> knownCentre;
};

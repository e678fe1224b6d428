/*
 * Plays the game as a person would, by looking at views and sending touches. Everything comes down
 * to `send`, which packs a name and arguments into a JSON command for `execute`, or to the virtual
 * `view` and `screen`. The longer routes are built from waits, which advance the game's clock, and
 * taps, which take a point or look for a node first. Board positions are computed from the
 * window's centre.
 */
#include "driver/Controls.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using engine::Vec2;

namespace {

// Distance between neighbouring dots of the board, in points.
constexpr float PITCH = 42.5f;

std::vector<std::string> textsOf(const Json& list) {
    std::vector<std::string> texts;
    for (const Json& element : list.elements())
        texts.push_back(element.asText());
    return texts;
}

Json listOf(const std::vector<std::string>& texts) {
    Json list = Json::array();
    for (const std::string& text : texts)
        list.push(text);
    return list;
}

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

HostRecord HostRecord::fromJson(const Json& json) {
    HostRecord record{.sounds = textsOf(json["sounds"]), .log = textsOf(json["log"])};
    std::ranges::transform(json["calls"].elements(), std::back_inserter(record.calls), textsOf);
    return record;
}

Json HostRecord::toJson() const {
    Json callList = Json::array();
    for (const auto& call : calls)
        callList.push(listOf(call));
    return Json::object().set("calls", std::move(callList)).set("sounds", listOf(sounds)).set("log", listOf(log));
}

// Each call must hold at least its name, as `front` on an empty list is undefined.
int HostRecord::countCalls(std::string_view name) const {
    return static_cast<int>(std::ranges::count_if(calls, [name](const auto& call) { return call.front() == name; }));
}

// Turns an error answer into an exception that quotes the whole command, so callers needn't check
// answers.
Json Controls::send(std::string_view name, const std::vector<Json>& arguments) {
    Json command = Json::array().push(name);
    for (const Json& argument : arguments)
        command.push(argument);
    Json answer = execute(command);
    if (answer.has("error"))
        throw std::runtime_error(fmt::format("{}: {}", command.dump(), answer.text("error")));
    return answer;
}

Shown Controls::find(std::string_view imageOrText) {
    const View now = view();
    // Returned as a copy, since the node belongs to the local view.
    if (const Shown* node = now.find(imageOrText))
        return *node;
    throw std::runtime_error(
        fmt::format("no \"{}\" on {}, which reads: {}", imageOrText, now.screen, fmt::join(now.texts(), " | ")));
}

Vec2 Controls::windowCentre() {
    // Asked for once and then kept, so the window's size must stay the same for the life of these
    // controls.
    if (!knownCentre) {
        const Json window = send("window");
        knownCentre = Vec2{window.number("w"), window.number("h")} * 0.5f;
    }
    return *knownCentre;
}

void Controls::waitUntil(const std::function<bool()>& condition, std::string_view what, double limit) {
    constexpr double STEP = 0.1;
    // The condition is tested before any waiting, so one that already holds costs no game time.
    // With the default limit of 30 s it gives up after about 300 waits.
    for (int steps = 0; !condition(); ++steps) {
        if (steps * STEP >= limit) {
            const View now = view();
            throw std::runtime_error(fmt::format("waited in vain for \"{}\" on {}, which reads: {}", what, now.screen,
                                                 fmt::join(now.texts(), " | ")));
        }
        wait(STEP);
    }
}

void Controls::waitFor(std::string_view imageOrText, double limit) {
    waitUntil([&] { return sees(imageOrText); }, imageOrText, limit);
}

void Controls::waitForScreen(std::string_view name, double limit) {
    waitUntil([&] { return screen() == name && !send("window").flag("changing"); }, name, limit);
}

void Controls::tap(Vec2 point) {
    down(point);
    up(point);
}

void Controls::tap(std::string_view imageOrText) {
    // Some buttons bob or float for ever, so "still" allows for a slow drift; a bounce never is for three looks.
    constexpr float DRIFT = 6;
    Vec2 last;
    int stillLooks = 0;
    const auto standsStill = [&] {
        const View now = view();
        const Shown* node = now.find(imageOrText);
        // Each look is compared with the one before, not with the first, so a slow drift may add
        // up. A node that is gone or has jumped 6 points or more sets the count back to 0.
        stillLooks = node && distance(node->at, last) < DRIFT ? stillLooks + 1 : 0;
        last = node ? node->at : Vec2{};
        return stillLooks >= 3 && !send("window").flag("changing");
    };
    waitUntil(standsStill, imageOrText);
    // No game time passes between the last look and this touch, so the node is still where it was
    // seen.
    tap(last);
    wait(0.1);
}

void Controls::drag(Vec2 from, Vec2 to) {
    // The added 1 keeps the count above zero, so a drag of no length doesn't divide by 0. A drag
    // of 12 points takes 3 steps of 4 points.
    const int steps = static_cast<int>(distance(from, to) / 5) + 1;
    down(from);
    for (int step = 1; step <= steps; ++step) {
        wait(0.03);
        move(from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps)));
    }
    wait(0.03);
    up(to);
}

void Controls::goToMenu() {
    wait(5);
    waitForScreen("MainScene");
    wait(1.5);
    tap("BotonPlanoReposoFliped.png");
    wait(2.6);
}

void Controls::startMatch(GameMode mode) {
    set("TUTORIAL", false);
    set(mode == GameMode::Cpu ? "GAME_SAVED_AI" : "GAME_SAVED_LOCAL_MULTI", false);
    // The flags above are set before this tap, so that the menu finds no saved match for the mode
    // and the match no tutorial. Any mode but `Cpu` takes the local road.
    tap(mode == GameMode::Cpu ? "VS CPU" : "VS Local");
    for (const char* selection : {"SelectWorldScene", "SelectPlayerScene"}) {
        waitForScreen(selection);
        wait(1);
        tapBottomBar(1);
    }
    wait(4);
    waitForScreen("GameScene");
    wait(3.3);
}

void Controls::tapBottomBar(int side) {
    // Sides -1, 0 and 1 lie at -86, +4 and +94 points from the centre.
    tap({windowCentre().x + 4 + 90 * static_cast<float>(side), 20});
}

// Rows count downwards while y grows upwards, hence the minus. Dot (1, 2) lies at (-84.75, 100.5)
// from the centre.
Vec2 Controls::dotAt(int column, int row) {
    return windowCentre() + Vec2{-127.25f, 185.5f} + Vec2{column, -row} * PITCH;
}

// Half a pitch right of the square's top left dot, and 5 points above the middle: square (0, 0) is
// at (-106, 169.25) from the centre.
Vec2 Controls::squareAt(int column, int row) {
    return dotAt(column, row) + Vec2{PITCH / 2, 5 - PITCH / 2};
}

// The finger stops 30 of the 42.5 points along the way, so the direction decides the line, not the
// dot reached. `rowStep` is negated as in `dotAt`.
void Controls::drawLine(int column, int row, int columnStep, int rowStep) {
    const Vec2 from = dotAt(column, row);
    const Vec2 direction{columnStep, -rowStep};
    down(from);
    move(from + direction * 15);
    move(from + direction * 30);
    up(from + direction * 30);
}

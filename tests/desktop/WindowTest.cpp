#include "CloseWindow.h"
#include "core/DataCache.h"
#include "driver/Driver.h"
#include "match/GameScene.h"
#include "support/TempDir.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr engine::Size PHONE{320, 480};
/// Of a board record, those that come before the last line's colour.
constexpr int MARKER_FIELDS = 630;

size_t nthComma(const std::string& text, int count) {
    size_t at = 0;
    for (int comma = 0; comma < count && at != std::string::npos; ++comma)
        at = text.find(',', at + (comma > 0));
    return at;
}

bool logHasBegun(const std::filesystem::path& data) {
    std::error_code missing;
    return std::filesystem::file_size(data / "quadrello.log", missing) > 0 && !missing;
}

/// An X server of its own, as large as a laptop's screen, with no window manager.
class VirtualScreen {
public:
    VirtualScreen() {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::vector<const char*> command{"Xvfb",        "-displayfd", "1",   "-screen", "0",
                                               "1024x768x24", "-nolisten",  "tcp", nullptr};
        const int failure = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(command.data()), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        char number[16] = {};
        const ssize_t read = failure == 0 ? ::read(ends[0], number, sizeof number - 1) : -1;
        close(ends[0]);
        if (read <= 0)
            throw std::runtime_error("Xvfb did not start");
        name = ":" + std::to_string(std::stoi(number));
    }
    ~VirtualScreen() { stop(); }

    /// As when its user logs out of the desktop.
    void stop() {
        if (pid > 0)
            kill(pid, SIGTERM), waitpid(std::exchange(pid, -1), nullptr, 0);
    }

    std::string name;

private:
    pid_t pid = -1;
};

/// The desktop program on that screen, and a hand on its mouse.
class DesktopOnScreen {
public:
    DesktopOnScreen(const VirtualScreen& screen, const std::filesystem::path& data, std::string_view frame)
        : display(screen.name) {
        const std::string dataFlag = data.string(), frameFlag(frame), displayVariable = "DISPLAY=" + display;
        const std::vector<const char*> command{QUADRELLO_DESKTOP, "--data-dir",      dataFlag.c_str(),
                                               "--frame",         frameFlag.c_str(), nullptr};
        std::vector<const char*> environment{displayVariable.c_str(), "SDL_AUDIODRIVER=dummy",
                                             "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0"};
        for (char** inherited = environ; *inherited; ++inherited)
            if (!std::string_view(*inherited).starts_with("QUADRELLO_") &&
                !std::string_view(*inherited).starts_with("DISPLAY=") &&
                !std::string_view(*inherited).starts_with("SDL_"))
                environment.push_back(*inherited);
        environment.push_back(nullptr);
        if (posix_spawn(&pid, QUADRELLO_DESKTOP, nullptr, nullptr, const_cast<char**>(command.data()),
                        const_cast<char**>(environment.data())) != 0)
            throw std::runtime_error("can't start the desktop program");
        window = std::stoul(xdotool("search --sync --onlyvisible --name ^Quadrello$"));
        // The game's clock starts with its first line in the log.
        for (int tenths = 0; tenths < 600 && !logHasBegun(data); ++tenths)
            std::this_thread::sleep_for(50ms);
        started = std::chrono::steady_clock::now();
    }
    ~DesktopOnScreen() {
        if (pid > 0)
            kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
    }

    /// Width and height, in pixels.
    std::pair<int, int> windowSize() const {
        const std::string geometry = xdotool(fmt::format("getwindowgeometry {}", window));
        int width = 0, height = 0;
        std::sscanf(geometry.substr(geometry.find("Geometry:")).c_str(), "Geometry: %dx%d", &width, &height);
        return {width, height};
    }

    /// A touch of the driver's kind, at a point of the design: on the small phone's frame, a pixel counted from the
    /// bottom.
    void touch(const std::string& kind, engine::Vec2 point) const {
        const std::string button = kind == "down" ? " mousedown 1" : kind == "up" ? " mouseup 1" : "";
        xdotool(fmt::format("mousemove --window {} {} {}{}", window, static_cast<int>(point.x),
                            static_cast<int>(PHONE.height - point.y), button));
    }

    /// Once this long has passed since the start.
    void waitUntil(std::chrono::duration<double> sinceStart) const {
        std::this_thread::sleep_until(started + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceStart));
    }

    void closeWindow() const { askToClose(display, window); }

    void signal(int number) const { kill(pid, number); }

    /// Its exit status; -1 when it had to be killed.
    int exitStatus() {
        for (int tenths = 0; tenths < 300; ++tenths) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(100ms);
        }
        return -1;
    }

private:
    std::string xdotool(const std::string& arguments) const {
        const std::string command = fmt::format("DISPLAY={} xdotool {}", display, arguments);
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        for (char buffer[256]; pipe && fgets(buffer, sizeof buffer, pipe);)
            output += buffer;
        if (!pipe || pclose(pipe) != 0)
            throw std::runtime_error("failed: " + command);
        return output;
    }

    std::string display;
    pid_t pid = -1;
    unsigned long window = 0;
    std::chrono::steady_clock::time_point started;
};

/// What a player's finger did, and when, on the game's clock.
struct Touch {
    std::string kind;
    engine::Vec2 point;
    double time;
};

/// Passes the commands to the driver, and notes the touches.
class Recorder final : public Controls {
public:
    explicit Recorder(Driver& game) : game(game) {}

    Json execute(const Json& command) override {
        const std::string name = command[0].asText();
        if (name == "wait")
            clock += command[1].asNumber();
        else if (name == "down" || name == "move" || name == "up")
            touches.push_back({name, {command[1].asNumber(), command[2].asNumber()}, clock});
        return game.execute(command);
    }

    std::vector<Touch> touches;
    double clock = 0;

private:
    Driver& game;
};

class DesktopWindow : public testing::Test {
protected:
    /// The same touches that start a match against the CPU on the driver, made by mouse on the desktop program.
    std::unique_ptr<DesktopOnScreen> startMatchAgainstTheCpu() {
        std::vector<Touch> touches;
        double inMatch = 0;
        {
            Driver game({.dataDirectory = data.path(), .frame = PHONE});
            Recorder hands(game);
            hands.goToMenu();
            hands.startMatch(GameMode::Cpu);
            touches = hands.touches;
            inMatch = hands.clock;
        }
        auto desktop = std::make_unique<DesktopOnScreen>(screen, data.path(), "320x480");
        // The game's clock may lag behind the real one on a busy machine.
        constexpr double SLACK = 2;
        constexpr double START = 1;
        for (const Touch& touch : touches) {
            desktop->waitUntil(std::chrono::duration<double>(START + SLACK * touch.time));
            desktop->touch(touch.kind, touch.point);
        }
        desktop->waitUntil(std::chrono::duration<double>(START + SLACK * inMatch));
        return desktop;
    }

    /// The game offers to continue the match, and continues it where it stood.
    void expectToContinue() {
        Driver game({.dataDirectory = data.path(), .frame = PHONE});
        ASSERT_EQ(game.get("GAME_SAVED_AI"), Json(true));
        const std::string saved = game.get("BOARD_AI").asText();
        game.goToMenu();
        game.tap("VS CPU");
        game.tap("Continue");
        game.waitForScreen("GameScene");
        ASSERT_NE(DataCache::getGameScene(), nullptr);
        // The last line's colour and place are worked out anew, from the turn and the square.
        const auto board = [](std::string text) { return text.substr(0, nthComma(text, MARKER_FIELDS)); };
        EXPECT_EQ(board(DataCache::getGameScene()->boardRecord().format()), board(saved));
    }

    VirtualScreen screen;
    TempDir data;
};

TEST_F(DesktopWindow, ClosingItInAMatchKeepsTheMatchToContinue) {
    auto desktop = startMatchAgainstTheCpu();
    desktop->closeWindow();
    EXPECT_EQ(desktop->exitStatus(), 0);
    expectToContinue();
}

TEST_F(DesktopWindow, BeingToldToEndInAMatchKeepsTheMatchToContinue) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        auto desktop = startMatchAgainstTheCpu();
        desktop->signal(signal);
        EXPECT_EQ(desktop->exitStatus(), 0);
        expectToContinue();
    }
}

TEST_F(DesktopWindow, LosingTheDisplayInAMatchKeepsTheMatchToContinue) {
    auto desktop = startMatchAgainstTheCpu();
    screen.stop();
    EXPECT_NE(desktop->exitStatus(), -1);
    expectToContinue();
}

TEST_F(DesktopWindow, AFrameLargerThanTheScreenKeepsItsShape) {
    for (const auto& [frame, width, height] : {std::tuple{"8192x8192", 691, 691}, {"1000x2000", 345, 691}}) {
        SCOPED_TRACE(frame);
        DesktopOnScreen desktop(screen, data.path(), frame);
        EXPECT_EQ(desktop.windowSize(), std::pair(width, height));
        desktop.signal(SIGTERM);
        EXPECT_EQ(desktop.exitStatus(), 0);
    }
}

} // namespace

/*
 * Runs the built desktop program as a separate process in a temporary directory and judges it from
 * outside: by exit status, terminal output and the files it leaves. The fixture sends what the
 * program prints to a file and reads it back, so a run replaces the text of the one before. The
 * last test also keeps a game running in the background and probes the lock on its data directory.
 */
#include "support/TempDir.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

namespace {

class DesktopProgram : public testing::Test {
protected:
    /// Runs the game with neither a display nor a sound card, and gives its exit status.
    int run(std::string_view prefix, std::string_view flags) {
        // The prefix stands after the other variables, so it can override them, as with
        // SDL_AUDIODRIVER=alsa, or wrap the program in a command such as timeout. The flags go
        // through the shell, which resolves their quotes.
        const int status = std::system(
            fmt::format("cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u QUADRELLO_API_URL "
                        "SDL_AUDIODRIVER=none XDG_DATA_HOME=\"$PWD/xdg\" {} '{}' {} >output 2>&1",
                        home.path().string(), prefix, QUADRELLO_DESKTOP, flags)
                .c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string output() const { return read(home.path() / "output"); }

    static std::string read(const std::filesystem::path& file) {
        // A file that can't be opened reads as empty text, not as an error.
        return (std::ostringstream() << std::ifstream(file).rdbuf()).str();
    }

    TempDir home;
};

TEST_F(DesktopProgram, SaysInOneLineWhyItCannotStart) {
    // The quotes in a row reach the shell: '' passes an empty argument, and ' 320x480' keeps its
    // leading space. The last row has no flag to complain of, so the start gets as far as the
    // missing display.
    for (const auto& [flags, complaint] : {std::pair{"--fullscreen", "--fullscreen"},
                                           {"--frame", "--frame"},
                                           {"--frame 320", "WIDTHxHEIGHT"},
                                           {"--frame 0x480", "WIDTHxHEIGHT"},
                                           {"--frame 320x480px", "WIDTHxHEIGHT"},
                                           {"--frame ' 320x480'", "WIDTHxHEIGHT"},
                                           {"--frame '320 x 480'", "WIDTHxHEIGHT"},
                                           {"--frame +320x480", "WIDTHxHEIGHT"},
                                           {"--frame 320x8193", "WIDTHxHEIGHT"},
                                           {"--frame 1920x1080", "upright, as in 1080x1920"},
                                           {"--data-dir ''", "--data-dir"},
                                           {"--data-dir /dev/null/saves", "/dev/null/saves"},
                                           {"--data-dir /proc", "/proc"},
                                           {"", "No display"}}) {
        SCOPED_TRACE(flags);
        EXPECT_EQ(run("", flags), 1);
        EXPECT_THAT(output(), HasSubstr(complaint));
        EXPECT_EQ(std::ranges::count(output(), '\n'), 1) << output();
    }
}

TEST_F(DesktopProgram, HelpNamesTheCommandTheSettingsAndTheLog) {
    EXPECT_EQ(run("", "--help"), 0);
    for (const char* part : {"Usage: ./run", "--data-dir DIR", "--frame WxH", "QUADRELLO_API_URL", "QUADRELLO_API_KEY",
                             "QUADRELLO_API_SECRET", "QUADRELLO_FACEBOOK_APP_ID", "quadrello.log"})
        EXPECT_THAT(output(), HasSubstr(part));
}

TEST_F(DesktopProgram, RunsSilentWithoutASoundCardAndLeavesCleanlyWhenTold) {
    // After 3 seconds timeout sends SIGTERM, and --preserve-status passes on the program's own
    // status instead of 124. A 0 therefore means that the program handled the signal and left by
    // itself.
    EXPECT_EQ(run("SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software timeout --preserve-status 3", "--frame 320x480"), 0)
        << output();
    EXPECT_THAT(output(), HasSubstr("No audio device"));
    EXPECT_TRUE(exists(home.path() / "xdg/quadrello/store.db"));
}

TEST_F(DesktopProgram, TellsTheTerminalOnlyOfFaultsAndLogsTheRestInTheDataDirectory) {
    // ALSA, when it finds no card, has several lines of its own to say so.
    EXPECT_EQ(run("SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=alsa timeout --preserve-status 3",
                  "--frame 320x480"),
              0);
    EXPECT_THAT(output(), Not(HasSubstr("ALSA lib")));
    EXPECT_THAT(output(), Not(HasSubstr("Registered push callback")));
    EXPECT_LE(std::ranges::count(output(), '\n'), 1) << output();

    const std::string log = read(home.path() / "xdg/quadrello/quadrello.log");
    EXPECT_THAT(log, HasSubstr("Registered push callback"));
    // The comparison is exact, so a permission for the group or for others fails it too.
    EXPECT_EQ(std::filesystem::status(home.path() / "xdg/quadrello/quadrello.log").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

/// Whether a game holds the data directory.
bool isHeld(const std::filesystem::path& directory) {
    const int file = open((directory / "in-use.lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    // LOCK_NB makes flock return at once, and a refusal is read as held. When it succeeds, this
    // probe itself has the lock until the file is closed.
    const bool held = flock(file, LOCK_EX | LOCK_NB) != 0;
    close(file);
    return held;
}

TEST_F(DesktopProgram, ADataDirectoryServesOneGameAtATime) {
    const auto shared = home.path() / "shared";
    // The trailing & lets system return while the game plays on, and timeout ends it after 6
    // seconds even if the test stops early.
    std::system(fmt::format("cd '{}' && SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=none "
                            "timeout 6 '{}' --data-dir shared --frame 320x480 >/dev/null 2>&1 &",
                            home.path().string(), QUADRELLO_DESKTOP)
                    .c_str());
    // The log is opened once the directory is held.
    for (int tenths = 0; tenths < 50 && !exists(shared / "quadrello.log"); ++tenths)
        std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(isHeld(shared));

    // This second run has no display either, yet it complains of the directory, so the lock must
    // be tried before the display.
    EXPECT_EQ(run("", "--data-dir shared"), 1);
    EXPECT_THAT(output(), HasSubstr("Another Quadrello is playing from shared"));
    EXPECT_EQ(std::ranges::count(output(), '\n'), 1) << output();

    // It ends with the game that held it, however that ends.
    for (int tenths = 0; tenths < 150 && isHeld(shared); ++tenths)
        std::this_thread::sleep_for(100ms);
    // The loop waits up to 15 seconds, well past the 6 that the first game is given.
    EXPECT_FALSE(isHeld(shared));
}

} // namespace

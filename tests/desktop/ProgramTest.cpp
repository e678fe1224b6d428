#include "support/TempDir.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using testing::HasSubstr;

namespace {

class DesktopProgram : public testing::Test {
protected:
    /// Runs the game with neither a display nor a sound card, and gives its exit status.
    int run(std::string_view prefix, std::string_view flags) {
        const int status = std::system(
            fmt::format("cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u QUADRELLO_API_URL "
                        "SDL_AUDIODRIVER=none XDG_DATA_HOME=\"$PWD/xdg\" {} '{}' {} >output 2>&1",
                        home.path().string(), prefix, QUADRELLO_DESKTOP, flags)
                .c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string output() const { return (std::ostringstream() << std::ifstream(home.path() / "output").rdbuf()).str(); }

    TempDir home;
};

TEST_F(DesktopProgram, SaysInOneLineWhyItCannotStart) {
    for (const auto& [flags, complaint] : {std::pair{"--fullscreen", "--fullscreen"},
                                           {"--frame", "--frame"},
                                           {"--frame 320", "WIDTHxHEIGHT"},
                                           {"--frame 0x480", "WIDTHxHEIGHT"},
                                           {"--frame 320x480px", "WIDTHxHEIGHT"},
                                           {"--data-dir /dev/null/saves", "/dev/null/saves"},
                                           {"--data-dir /proc", "/proc"},
                                           {"", "No display"}}) {
        SCOPED_TRACE(flags);
        EXPECT_EQ(run("", flags), 1);
        EXPECT_THAT(output(), HasSubstr(complaint));
        EXPECT_EQ(std::ranges::count(output(), '\n'), 1) << output();
    }
}

TEST_F(DesktopProgram, RunsSilentWithoutASoundCardAndLeavesCleanlyWhenTold) {
    EXPECT_EQ(run("SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software timeout --preserve-status 3", "--frame 320x480"), 0)
        << output();
    EXPECT_THAT(output(), HasSubstr("No audio device"));
    EXPECT_TRUE(exists(home.path() / "xdg/quadrello/store.db"));
}

} // namespace

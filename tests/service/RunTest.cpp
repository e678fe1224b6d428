#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::literals;

namespace {

/// The real ./run and service, around a "game" that prints what it was given and lasts until its input ends.
class RunScript : public testing::Test {
protected:
    RunScript() {
        fs::create_directories(root / "build/bin");
        fs::create_directories(root / "tools");
        fs::copy(QUADRELLO_RUN, root / "run");
        fs::create_symlink(QUADRELLO_SERVICE, root / "build/bin/quadrello-service");
        writeScript("tools/prepare", "");
        writeScript("build/bin/quadrello",
                    R"(printf '%s\n' "$QUADRELLO_API_URL" "$QUADRELLO_API_KEY $QUADRELLO_API_SECRET" "$*"; cat)");
    }

    void writeScript(const std::string& name, const std::string& commands) {
        fs::remove(root / name);
        std::ofstream(root / name) << "#!/bin/sh\n" << commands << '\n';
        fs::permissions(root / name, fs::perms::owner_all);
    }

    struct Game {
        Game(const fs::path& root, const std::string& variable = "QUADRELLO_API_URL=")
            : process({root / "run", "--data-dir", "other one"}, {"XDG_DATA_HOME=" + root.string(), variable}) {}

        ChildProcess process;
        std::string url = process.readLine().value(), keys = process.readLine().value(),
                    flags = process.readLine().value();
    };

    static bool answers(const std::string& url) { return bool(httplib::Client(url).Get("/")); }

    TempDir directory;
    fs::path root = directory.path();
};

} // namespace

TEST_F(RunScript, PlayersShareOneServiceWhichEndsWithTheLastOfThem) {
    Game first(root), second(root);
    EXPECT_EQ(first.flags, "--data-dir other one");
    EXPECT_EQ(first.keys.size(), 36u + 1 + 32);
    EXPECT_EQ(second.keys, first.keys);
    EXPECT_EQ(second.url, first.url);
    EXPECT_EQ(fs::status(root / "quadrello/service/keys").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_TRUE(first.process.finish());
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(answers(second.url));
    EXPECT_TRUE(second.process.finish());
    for (int i = 0; i < 500 && answers(second.url); ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(answers(second.url));

    const Game nextDay(root);
    EXPECT_EQ(nextDay.keys, first.keys);
    EXPECT_TRUE(answers(nextDay.url));
}

TEST_F(RunScript, AGivenUrlIsLeftAloneAndABrokenServiceDoesNotStopTheGame) {
    EXPECT_EQ(Game(root, "QUADRELLO_API_URL=http://elsewhere").url, "http://elsewhere");
    EXPECT_FALSE(fs::exists(root / "quadrello"));

    writeScript("build/bin/quadrello-service", "exit 1");
    EXPECT_EQ(Game(root).url, "");
}

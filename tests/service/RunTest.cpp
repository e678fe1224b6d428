#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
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
        // The name may be the symlink to the real service. Writing without removing it first would
        // go through the link and overwrite that binary.
        fs::remove(root / name);
        std::ofstream(root / name) << "#!/bin/sh\n" << commands << '\n';
        fs::permissions(root / name, fs::perms::owner_all);
    }

    struct Game {
        Game(const fs::path& root, const std::string& variable = "QUADRELLO_API_URL=")
            : process({root / "run", "--data-dir", "other one"}, {"XDG_DATA_HOME=" + root.string(), variable}) {}

        ChildProcess process;
        // Members are initialised in the order they are declared, and the game prints its lines in
        // this same order, so neither may be changed alone. A game that ends early makes value()
        // throw.
        std::string url = process.readLine().value(), keys = process.readLine().value(),
                    flags = process.readLine().value();
    };

    // Any HTTP reply counts, a 404 too; only a failed connection or exchange gives false.
    static bool answers(const std::string& url) { return bool(httplib::Client(url).Get("/")); }

    /// Starts the real service through a script that notes its process, so that a test can end it as a crash would.
    void serveAndNoteProcess() {
        // exec keeps the process number, so the shell's $$ written before it is the number of the
        // service.
        writeScript("build/bin/quadrello-service",
                    "echo $$ >'" + (root / "service.pid").string() + "'; exec '" QUADRELLO_SERVICE "' \"$@\"");
    }

    void crashService(const std::string& url) const {
        pid_t service = 0;
        std::ifstream(root / "service.pid") >> service;
        // If the file can't be read the number stays 0, and kill(0) would signal the test's own
        // process group.
        ASSERT_GT(service, 0);
        ::kill(service, SIGKILL);
        // Waits up to about ten seconds for the address to go quiet.
        for (int i = 0; i < 500 && answers(url); ++i)
            std::this_thread::sleep_for(20ms);
        ASSERT_FALSE(answers(url));
    }

    /// What ./run says before the game starts, and the address that the game is given.
    std::pair<std::string, std::string> startWithComplaint() const {
        ChildProcess run({"/bin/sh", "-c", "exec \"$0\" 2>&1", root / "run"}, {"XDG_DATA_HOME=" + root.string()});
        // The first line is the complaint, the second is what the game prints first, its address.
        std::string said = run.readLine().value();
        return {said, run.readLine().value()};
    }

    /// A listening socket on the port of `url`, as another program that took it.
    struct PortTaker {
        explicit PortTaker(const std::string& url) {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(std::stoi(url.substr(url.rfind(':') + 1)));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const int yes = 1; // past the connections of the service that had it
            // Without this option, bind could fail on connections that linger from the killed
            // service.
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(socket, 1) != 0)
                throw std::runtime_error("can't take the port of " + url);
        }
        // A copy would close the same descriptor a second time.
        PortTaker(const PortTaker&) = delete;
        PortTaker& operator=(const PortTaker&) = delete;
        ~PortTaker() { ::close(socket); }

        int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    };

    TempDir directory;
    // Built from directory, so it must stay declared after it.
    fs::path root = directory.path();
};

} // namespace

TEST_F(RunScript, PlayersShareOneServiceWhichEndsWithTheLastOfThem) {
    Game first(root), second(root);
    EXPECT_EQ(first.flags, "--data-dir other one");
    // A key of 36 characters, a space and a secret of 32.
    EXPECT_EQ(first.keys.size(), 36u + 1 + 32);
    EXPECT_EQ(second.keys, first.keys);
    EXPECT_EQ(second.url, first.url);
    EXPECT_EQ(fs::status(root / "quadrello/service/keys").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_TRUE(first.process.finish());
    // Gives a service that wrongly ends with the first player time to do so before it is asked.
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(answers(second.url));
    EXPECT_TRUE(second.process.finish());
    for (int i = 0; i < 500 && answers(second.url); ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(answers(second.url));

    const Game nextDay(root);
    // The keys outlive the service, as they are read back from the file.
    EXPECT_EQ(nextDay.keys, first.keys);
    EXPECT_TRUE(answers(nextDay.url));
}

// A game left open keeps the address it was given, and Retry reconnects only if the service comes back on it.
TEST_F(RunScript, AServiceThatEndedComesBackOnItsPortUnlessThatIsTaken) {
    serveAndNoteProcess();
    const Game open(root);
    crashService(open.url);

    // The text after the service's name reappears in the complaint, and the game still starts,
    // with an empty address.
    writeScript("build/bin/quadrello-service", "echo 'quadrello-service: the disk is full' >&2; exit 1");
    EXPECT_EQ(startWithComplaint(), std::pair("The local service did not start (the disk is full; see " +
                                                  root.string() + "/quadrello/service/log); online play is off."s,
                                              ""s));

    serveAndNoteProcess();
    const Game afterCrash(root);
    // The failed start in between must not have lost the port.
    EXPECT_EQ(afterCrash.url, open.url);
    EXPECT_TRUE(answers(open.url));

    crashService(open.url);
    // Must be made after the crash, when the port is free, and live until the next game has
    // started.
    const PortTaker other(open.url);
    const Game portTaken(root);
    EXPECT_NE(portTaken.url, open.url);
    EXPECT_TRUE(answers(portTaken.url));
}

TEST_F(RunScript, AGivenUrlIsLeftAloneAndABrokenServiceDoesNotStopTheGame) {
    EXPECT_EQ(Game(root, "QUADRELLO_API_URL=http://elsewhere").url, "http://elsewhere");
    // With an address given, not even the directory for a local service is made.
    EXPECT_FALSE(fs::exists(root / "quadrello"));

    writeScript("build/bin/quadrello-service", "exit 1");
    EXPECT_EQ(Game(root).url, "");
}

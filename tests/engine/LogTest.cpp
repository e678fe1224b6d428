/*
 * Writes log entries to a file in a temporary folder and reads them back. The log's target is
 * shared by the whole process, so each test sets it with logToFile and the fixture clears it
 * afterwards.
 */
#include "engine/Log.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// Copies the whole stream buffer, line breaks included, so the tests can count them.
std::string read(const fs::path& file) {
    return (std::ostringstream() << std::ifstream(file).rdbuf()).str();
}

class LogFile : public testing::Test {
protected:
    // Runs before the members are destroyed, so the log lets go of the file while its folder still
    // exists.
    ~LogFile() override { engine::logToFile({}, 0); }

    TempDir directory;
    const fs::path file = directory.path() / "game.log";
};

TEST_F(LogFile, StaysWithinItsLimitAndKeepsTheLatestLines) {
    constexpr std::uintmax_t LIMIT = 2000;
    engine::logToFile(file, LIMIT);
    // The 500 lines take at least 4,390 bytes, more than the file and its predecessor may hold
    // together, so the earliest must be dropped.
    for (int line = 0; line < 500; ++line)
        engine::log("line " + std::to_string(line));
    engine::warn("the last word");

    EXPECT_LE(fs::file_size(file), LIMIT);
    EXPECT_LE(fs::file_size(file.string() + ".old"), LIMIT);
    EXPECT_THAT(read(file), HasSubstr("Warning: the last word\n"));
    // The line break in the pattern matters: it ties the match to the end of an entry.
    EXPECT_THAT(read(file) + read(file.string() + ".old"), Not(HasSubstr("line 0\n")));

    // A log that has grown too large while no game ran is set aside at the start.
    engine::logToFile(file, 100);
    EXPECT_EQ(fs::file_size(file), 0u);
}

TEST_F(LogFile, WritesEachEntryOnOneLine) {
    engine::logToFile(file, 1000);
    engine::log("HMAC: 12ab - encrypted str: GET\n2026-01-01 10:00:00\n/v1/account/me");
    const std::string written = read(file);
    EXPECT_EQ(std::ranges::count(written, '\n'), 1) << written;
    // The raw string expects a backslash and an "n" where the entry had a line break, which leaves
    // just the one that ends it.
    EXPECT_THAT(written, HasSubstr(R"(GET\n2026-01-01 10:00:00\n/v1/account/me)"));
}

TEST_F(LogFile, TakesWhatALibraryPrintsOfItself) {
    engine::logToFile(file, 1000);
    // The text goes to stderr directly, as a C library would print it, and not through the log's
    // own functions.
    engine::sendLibraryOutputToLog([] { std::fputs("ALSA lib pcm.c: Unknown PCM default\n", stderr); });
    EXPECT_THAT(read(file), HasSubstr("ALSA lib pcm.c: Unknown PCM default\n"));
}

} // namespace

/*
 * Checks that KeyValueStore keeps typed values across reopening, protects and names its files,
 * sets damaged ones aside and survives being killed. A store writes on flush and on destruction,
 * so the tests close one with a scope or a temporary before they open the file again. The kill
 * test forks a process that saves without end and reports each flushed save through a pipe.
 */
#include "engine/KeyValueStore.h"

#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <random>
#include <thread>

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {

struct KeyValueStoreTest : testing::Test {
    TempDir directory;
    // The folder "new" does not exist yet, so the store has to create it.
    const fs::path file = directory.path() / "new" / "store.db";
};

TEST_F(KeyValueStoreTest, KeepsEachValueWithItsType) {
    // The explicit length keeps what follows the zero byte; the literal alone would end at "a".
    const std::string bytes("a\0\xff'", 4);
    {
        KeyValueStore store(file);
        store.setInt("changed", 1);
        // Puts the integer on disk first, so that the later bool has to replace a stored value of
        // another type.
        store.flush();
        store.setBool("changed", true);
        store.setInt("number", -7);
        store.setString("bytes", bytes);
        store.setString("empty", "");
    }
    const KeyValueStore store(file);
    EXPECT_TRUE(store.getBool("changed"));
    EXPECT_EQ(store.getInt("number"), -7);
    EXPECT_EQ(store.getString("bytes"), bytes);
    EXPECT_EQ(store.find("empty"), KeyValueStore::Value(std::string()));
    EXPECT_EQ(store.find("missing"), std::nullopt);
    // A value of another type counts as absent: the key now holds a bool, so the caller's default
    // comes back.
    EXPECT_EQ(store.getInt("changed", 5), 5);
    EXPECT_EQ(store.getString("number"), "");
}

TEST_F(KeyValueStoreTest, OnlyItsOwnerCanReadAnyOfItsFiles) {
    KeyValueStore store(file);
    store.setString("token", "secret");
    store.flush();
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << entry;
}

TEST_F(KeyValueStoreTest, SetsEachDamagedFileAsideAndStartsAfresh) {
    // The temporary is destroyed at the end of the statement, which writes the file before it is
    // cut short.
    KeyValueStore(file).setString("game", std::string(50'000, 'x'));
    fs::resize_file(file, 10'000);
    EXPECT_EQ(KeyValueStore(file).find("game"), std::nullopt);

    std::ofstream(file) << "not a database";
    KeyValueStore(file).setInt("coins", 3);
    EXPECT_EQ(KeyValueStore(file).getInt("coins"), 3);
    // The first damaged file keeps its 10,000 bytes; the second, 14 bytes of text, gets a numbered
    // name instead of replacing it.
    EXPECT_EQ(fs::file_size(file.string() + ".damaged"), 10'000u);
    EXPECT_EQ(fs::file_size(file.string() + ".damaged2"), 14u);
}

TEST_F(KeyValueStoreTest, NamesAFileThatItCannotWrite) {
    std::ofstream(file.parent_path()) << "a file where the folder should be";
    EXPECT_THAT([&] { KeyValueStore{file}; },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(file.string())));
}

/// Spans several pages of the file.
std::string recordOf(int save) {
    // Length and letter both follow from the number, so a reader can rebuild the record: save 8
    // gives 21,000 times 'i'.
    return std::string(20'000 + save % 7 * 1000, static_cast<char>('a' + save % 26));
}

// Runs in the forked child and ends by a kill or by _exit, which skips the exit handlers inherited
// from the test process.
[[noreturn]] void saveForever(const fs::path& file, int progress) {
    KeyValueStore store(file);
    for (int save = store.getInt("first") + 1;; ++save) {
        // The two numbers enclose the long record, so a save that was written in part shows up as
        // values that disagree.
        store.setInt("first", save);
        store.setString("middle", recordOf(save));
        store.setInt("trailing", save);
        store.flush();
        // Reported after the flush has returned, so a number in the pipe stands for a save that
        // must survive.
        if (::write(progress, &save, sizeof save) < 0)
            ::_exit(1);
    }
}

/// Returns the last save that the process reported as flushed.
int killWhileSaving(const fs::path& file, std::chrono::microseconds after) {
    int progress[2];
    EXPECT_EQ(::pipe(progress), 0);
    const pid_t saver = ::fork();
    if (saver < 0)
        throw std::runtime_error("can't fork");
    if (saver == 0)
        saveForever(file, progress[1]);
    ::close(progress[1]);
    int flushed = 0;
    // Blocks until the first save is flushed, so the kill can't come before there is anything to
    // find.
    EXPECT_GT(::read(progress[0], &flushed, sizeof flushed), 0);
    std::this_thread::sleep_for(after);
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    // Drains what was reported before the kill, the last number staying in flushed. The loop ends
    // because the parent closed its own writing end and the child is dead.
    while (::read(progress[0], &flushed, sizeof flushed) > 0) {
    }
    ::close(progress[0]);
    return flushed;
}

TEST_F(KeyValueStoreTest, AKillDuringASaveLeavesTheOldStateOrTheNew) {
    const char* soak = std::getenv("QUADRELLO_SOAK");
    const int kills = soak && soak == std::string_view("1") ? 200 : 10;
    // A fixed seed repeats the same delays, from 0 to 19,999 microseconds.
    std::mt19937 random(1);
    for (int kill = 0; kill < kills; ++kill) {
        const int flushed = killWhileSaving(file, std::chrono::microseconds(random() % 20'000));
        const KeyValueStore store(file);
        const int save = store.getInt("first");
        // The child may die between the flush and its report, which leaves the file one save ahead
        // of the pipe.
        ASSERT_THAT(save, testing::AnyOf(flushed, flushed + 1));
        ASSERT_EQ(store.getInt("trailing"), save);
        // A plain comparison keeps over 20,000 characters out of the failure message.
        ASSERT_TRUE(store.getString("middle") == recordOf(save));
    }
}

} // namespace

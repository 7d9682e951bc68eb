#include "engine/store/PreferenceStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// `deephaul sim` on the data directory, its output thrown away; the process id, or -1.
pid_t StartSim(const fs::path& dataDir) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string binary = DEEPHAUL_BINARY;
    std::string dir = dataDir.string();
    std::vector<char*> argv = {binary.data(),
                               const_cast<char*>("sim"),
                               const_cast<char*>("--minutes"),
                               const_cast<char*>("600"),
                               const_cast<char*>("--data-dir"),
                               dir.data(),
                               nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// SQLite's own full check of the file as it lies, write-ahead log included.
std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

// Progress only ever grows: the account level, then the experience within it.
std::pair<int32_t, uint64_t> Progress(const engine::PreferenceStore& store) {
    const int32_t level = store.GetInt("ACCOUNT_LEVEL_KEY", 0);
    const std::string currencies = store.GetString("CURRENCIES_KEY", "0,");
    return {level, std::stoull(currencies.substr(0, currencies.find(',')))};
}

// Waits, at most a minute, until the running sim's store holds some progress; a loaded machine can take
// longer than any fixed wait to start a game and make its first save.
void WaitForProgress(const fs::path& store) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        if (fs::exists(store) &&
            Progress(engine::PreferenceStore::OpenReadOnly(store)) > std::pair<int32_t, uint64_t>{0, 0})
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

TEST(CrashSafety, ASimKilledAtRandomMomentsLeavesAStoreThatLoadsAndNeverGoesBack) {
    constexpr int Kills = 30;
    testsupport::TempDir dir;
    const fs::path store = dir / "prefs.sqlite";
    // A fixed seed: the moments differ from kill to kill, but a failure repeats with the same schedule.
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> waitMilliseconds(20, 900);

    std::pair<int32_t, uint64_t> last{0, 0};
    int kills = 0;
    for (int round = 1; round <= Kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        const pid_t sim = StartSim(dir.Path());
        ASSERT_GT(sim, 0);
        // The last run is killed only once it has saved something, so the kept progress is always checked.
        if (round == Kills)
            WaitForProgress(store);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(waitMilliseconds(random)));
        ASSERT_EQ(kill(sim, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(sim, &status, 0), sim);
        kills += WIFSIGNALED(status) ? 1 : 0;
        if (!fs::exists(store)) continue; // killed before the store was made

        EXPECT_EQ(IntegrityCheck(store), "ok");
        const engine::PreferenceStore loaded = engine::PreferenceStore::OpenReadOnly(store);
        ASSERT_EQ(loaded.Access(), engine::StoreAccess::ReadOnly) << loaded.Problem();
        const std::pair<int32_t, uint64_t> progress = Progress(loaded);
        EXPECT_GE(progress, last) << "level " << progress.first << " exp " << progress.second << " after level "
                                  << last.first << " exp " << last.second;
        last = progress;
    }
    EXPECT_EQ(kills, Kills) << "every run was still going when it was killed";
    EXPECT_GT(last, (std::pair<int32_t, uint64_t>{0, 0})) << "the runs made progress that was kept";
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
}

} // namespace

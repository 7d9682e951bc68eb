// Saves while another process writes to the same disk: what one save of the progress record costs
// the game thread, each save timed on its own (the worst matters, not the mean). Beside the store,
// a child process writes 8 MB at a time and flushes each to the disk, as a download or a copy
// would. For reference the same disk's flushed small write is timed too (what a save that waited
// for the disk would cost), and how long a save takes to reach the disk behind the game's back.
// The last line is the ratio of the worst save on the game thread to the frame's 1 ms budget.
//
//   bench_store [saves]     (default 1000; the store and the writer's file go to $TMPDIR or /tmp)

#include "engine/store/PreferenceStore.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double BudgetMilliseconds = 1.0;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Writes and flushes 8 MB at a time into `file`, over a 64 MB stretch, until killed.
[[noreturn]] void WriteToTheDisk(const fs::path& file) {
    std::vector<char> chunk(8 << 20, 'x');
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    while (fd >= 0) {
        for (int i = 0; i < 8; ++i) {
            if (write(fd, chunk.data(), chunk.size()) < 0) _exit(1);
            fdatasync(fd);
        }
        lseek(fd, 0, SEEK_SET);
    }
    _exit(1);
}

struct Timings {
    std::vector<double> milliseconds;

    double At(double share) const {
        return milliseconds[static_cast<size_t>(share * static_cast<double>(milliseconds.size() - 1))];
    }
    void Print(const char* what) {
        std::sort(milliseconds.begin(), milliseconds.end());
        std::printf("%-44s median %7.3f ms   p99 %7.3f ms   worst %7.3f ms\n", what, At(0.5), At(0.99),
                    milliseconds.back());
    }
};

// One save as the game makes it after a catch: two levels, the position and the two lists, handed
// to the store's writer as the save manager does.
void SaveTheRecord(engine::PreferenceStore& store, int number) {
    store.SetInt("ACCOUNT_LEVEL_KEY", number / 100);
    store.SetInt("BOAT_LEVEL_KEY", 1);
    store.SetFloat("PLAYER_POS_X_KEY", static_cast<float>(number % 200) * 0.5f);
    store.SetFloat("PLAYER_POS_Z_KEY", static_cast<float>(number % 300) * 0.25f);
    std::string modifiers;
    for (int kind = 0; kind < 30; ++kind)
        modifiers += std::to_string(1 + (number + kind) % 40) + ",";
    std::string currencies;
    for (int kind = 0; kind < 11; ++kind)
        currencies += std::to_string(1000003ull * static_cast<unsigned>(number + kind)) + ",";
    store.SetString("MODIFIERS_KEY", modifiers);
    store.SetString("CURRENCIES_KEY", currencies);
    store.SaveInBackground();
}

} // namespace

int main(int argc, char** argv) {
    const int saves = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        (fs::path(base != nullptr && *base != '\0' ? base : "/tmp") / "deephaul-bench-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("bench_store: cannot make a temporary folder");
        return 1;
    }
    const fs::path dir = pattern;

    const pid_t writer = fork();
    if (writer == 0) WriteToTheDisk(dir / "other-process.bin");
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // let the writer get going

    Timings flushed;
    {
        const int fd = open((dir / "flushed.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string page(4096, 'p');
        for (int i = 0; i < 50 && fd >= 0; ++i) {
            const Clock::time_point start = Clock::now();
            if (pwrite(fd, page.data(), page.size(), static_cast<off_t>(i) * 4096) < 0) break;
            fdatasync(fd);
            flushed.milliseconds.push_back(MillisecondsSince(start));
        }
        if (fd >= 0) close(fd);
    }

    Timings game;
    Timings written;
    {
        engine::PreferenceStore store = engine::PreferenceStore::Open(dir / "prefs.sqlite");
        for (int number = 0; number < saves; ++number) {
            const Clock::time_point start = Clock::now();
            SaveTheRecord(store, number);
            game.milliseconds.push_back(MillisecondsSince(start));
            // Every tenth save, how long until it is on the disk: the moment a kill could cost.
            if (number % 10 == 0) {
                store.Save();
                written.milliseconds.push_back(MillisecondsSince(start));
            }
            // About a frame between saves; a game saves far less often, after catches.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    std::error_code ignored;
    fs::remove_all(dir, ignored);

    std::printf("%d saves of the progress record while another process writes 8 MB at a time to the same disk\n",
                saves);
    flushed.Print("a 4 KB write flushed to the disk (reference)");
    game.Print("a save, on the game thread");
    written.Print("a save until it is written and flushed");
    std::printf("worst save on the game thread / %.0f ms frame budget: %.2f\n", BudgetMilliseconds,
                game.milliseconds.back() / BudgetMilliseconds);
    return 0;
}

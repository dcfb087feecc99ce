// Crash safety of the save file. A child process keeps changing the progress store, which writes the
// file after every change, and is killed with SIGKILL at a random moment of a write; the store then
// loads in this process. A run has lost progress when the load gives anything but the last record the
// child finished or the one it was writing, logs an error, or needs the backup. Prints the kills, the
// records the children finished, the temporary files of killed writes still there at the end (loading
// removes them), and lost_progress_runs (the headline: 0, or the save file can lose a player's progress).
// Usage: save_crash_bench [kills] (default 1000; CTest runs 100).
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "app/common/scratch_folder.h"
#include "platform/core/clock_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "progress/game_progress.h"

namespace {

using Verkado::SavedData::GameProgress;
using Clock = std::chrono::steady_clock;

constexpr int levels = 30;
constexpr int carEvery = 4; // a car joins every 4th record, so records grow and shrink across kills

// Counts errors and drops every other line: a store that had to recover says so with an error.
class ErrorCount : public Platform::LogSink {
public:
    ErrorCount() : previous_(Platform::Log::setSink(this)) {}
    ~ErrorCount() override { Platform::Log::setSink(previous_); }
    void write(Platform::LogLevel level, std::string_view line) override {
        if (level == Platform::LogLevel::Error) {
            ++errors;
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        }
    }
    int errors = 0;

private:
    Platform::LogSink* previous_;
};

// The child: one change and one write per record, each record's coin count told to the parent once
// it is written. It runs until it is killed.
[[noreturn]] void saveUntilKilled(int told) {
    for (;;) {
        const std::int64_t next = GameProgress::s_coinsEarned + 1;
        if (next % carEvery == 0) {
            GameProgress::s_availableCars->push_back(static_cast<std::int32_t>(next));
        }
        GameProgress::IncrementCoins(1);
        if (::write(told, &next, sizeof next) != sizeof next) {
            ::_exit(1);
        }
    }
}

// Whether the store holds the record of `coins` whole: its cars are the ones that record had.
bool holdsRecordOf(std::int64_t coins) {
    const auto& cars = GameProgress::s_availableCars;
    return GameProgress::s_coinsEarned == coins && cars &&
           cars->size() == 1 + static_cast<std::size_t>(coins / carEvery) &&
           (coins < carEvery || cars->back() == coins / carEvery * carEvery);
}

// Reads the next coin count the child told, or nothing when it is gone.
bool nextTold(int told, std::int64_t& coins) {
    return ::read(told, &coins, sizeof coins) == sizeof coins;
}

int leftoverTemporaries(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        count += entry.path().extension() == ".tmp";
    }
    return count;
}

} // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (kills < 1) {
        std::fprintf(stderr, "usage: save_crash_bench [kills], kills at least 1\n");
        return 2;
    }
    auto scratch = App::ScratchFolder::make();
    if (!scratch) {
        std::fprintf(stderr, "%s\n", scratch.error().message.c_str());
        return 2;
    }
    Platform::VirtualClock clock;
    Platform::EngineConfig config;
    config.clock = &clock;
    config.dataFolder = scratch.value()->path();
    Platform::Engine engine(config);
    ErrorCount log;
    GameProgress::Load(levels, false);
    GameProgress::IncrementCoins(1);

    std::mt19937 random(1);
    double secondsPerRecord = 0.01; // learnt as the runs go, to spread the kills over whole writes
    long recordsSaved = 0;
    int lostRuns = 0;
    for (int run = 0; run < kills; ++run) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            std::perror("pipe");
            return 2;
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            saveUntilKilled(pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        if (child < 0) {
            std::perror("fork");
            return 2;
        }

        // Let it finish one record or a few, then kill it somewhere inside a write.
        std::int64_t last = GameProgress::s_coinsEarned;
        const auto started = Clock::now();
        const int records = std::uniform_int_distribution<int>(1, 3)(random);
        int finished = 0;
        while (finished < records && nextTold(pipeEnds[0], last)) {
            ++finished;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        secondsPerRecord = 0.8 * secondsPerRecord + 0.2 * seconds / std::max(finished, 1);
        const auto killAt =
            Clock::now() + std::chrono::duration<double>(
                               std::uniform_real_distribution<double>(0.0, 1.2 * secondsPerRecord)(random));
        while (Clock::now() < killAt) {
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        while (nextTold(pipeEnds[0], last)) { // records finished while this one waited
            ++finished;
        }
        ::close(pipeEnds[0]);
        recordsSaved += finished;

        log.errors = 0;
        GameProgress::Unload();
        GameProgress::Load(levels, false);
        const std::int64_t loaded = GameProgress::s_coinsEarned;
        if (log.errors != 0 || !(holdsRecordOf(last) || holdsRecordOf(last + 1))) {
            ++lostRuns;
            std::fprintf(stderr,
                         "run %d: the child finished the record of %lld coins; the store loaded %lld\n", run,
                         static_cast<long long>(last), static_cast<long long>(loaded));
        }
    }
    std::printf("kills: %d\n", kills);
    std::printf("records_saved: %ld\n", recordsSaved);
    std::printf("leftover_temporary_files: %d\n", leftoverTemporaries(scratch.value()->path()));
    std::printf("lost_progress_runs: %d\n", lostRuns);
    return lostRuns == 0 ? 0 : 1;
}

// Whole processes started and waited for, their output thrown away: what a
// script calling `keldo-convert --date` once per date waits for.

#include "ProcessStartBenchmarks.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

// Runs `program` with `args` to its end; false when it could not start or
// did not end with status 0.
bool RunToEnd(const char* program, std::vector<const char*> args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    args.insert(args.begin(), program);
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn takes the arguments as non-const for C's sake; it does
    // not change them.
    const int spawned = posix_spawn(&pid, program, &actions, nullptr,
                                    const_cast<char* const*>(args.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void RunEach(benchmark::State& state, const char* program, const std::vector<const char*>& args) {
    for (auto _ : state) {
        if (!RunToEnd(program, args)) {
            state.SkipWithError("the program did not run to a good end");
            return;
        }
    }
}

void BM_ProcessStart_ConvertDate(benchmark::State& state) {
    RunEach(state, CONVERT_EXE, {"--date", "乾隆三十年三月初五"});
}

void BM_ProcessStart_BareCore(benchmark::State& state) {
    RunEach(state, BARE_CORE_EXE, {});
}

} // namespace

BENCHMARK(BM_ProcessStart_ConvertDate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessStart_BareCore)->Unit(benchmark::kMillisecond)->UseRealTime();

const std::vector<RatioReporter::Pair>& ProcessStartBenchmarkRatios() {
    static const std::vector<RatioReporter::Pair> goals = {
        {"Convert --date start vs bare QtCore", "BM_ProcessStart_ConvertDate/real_time",
         "BM_ProcessStart_BareCore/real_time", 3},
    };
    return goals;
}

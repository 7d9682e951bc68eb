#pragma once

// What every benchmark program here shares: it prints as Google Benchmark does, keeps each run's time
// per iteration, and ends with the ratios it was written for, the headline last.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

/// Prints as usual and keeps each run's wall time per iteration, by benchmark name.
class TimingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            _seconds[run.benchmark_name()] =
                run.real_accumulated_time / static_cast<double>(std::max<int64_t>(1, run.iterations));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    /// Seconds per iteration of the named benchmark; 0 when it did not run (a filter left it out).
    double Seconds(const std::string& name) const {
        const auto it = _seconds.find(name);
        return it == _seconds.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> _seconds;
};

/// Runs the registered benchmarks with the command line's options, then `printRatios` with their times.
inline int RunAndPrintRatios(int argc, char** argv, const std::function<void(const TimingReporter&)>& printRatios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench

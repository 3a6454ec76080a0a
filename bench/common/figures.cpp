/*
 * Collects Google Benchmark's repetitions, reduces them to medians per benchmark and works out
 * labelled figures from those medians. initialise adds default flags before any run.
 * run_and_report then runs the benchmarks through a Collector, which files each repetition under
 * its function name and arguments. It evaluates each Figure's value function on the resulting map
 * and prints the value beside its target.
 */
#include "common/figures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace bench {

namespace {
// Keys look like "BM_DisplayMsg/100000/1", the form the figures look benchmarks up by.
std::string key_of(const benchmark::BenchmarkReporter::Run& run) {
    std::string key = run.run_name.function_name;
    if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
    return key;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // {3,1,2} gives 2, and {4,1,3,2} sorts to 1,2,3,4 and gives (2+3)/2 = 2.5. Each list passed in
    // holds at least one value, since entries are made only by a push.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Google Benchmark's own table, and a note of every repetition for the figures.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregate rows such as mean and stddev, failed runs and runs with no iterations are
            // left out, so only single repetitions feed the medians.
            if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            Samples& s = samples_[key_of(run)];
            s.seconds.push_back(run.real_accumulated_time / double(run.iterations));
            for (const auto& [name, c] : run.counters) s.counters[name].push_back(c.value);
        }
        // The base reporter still prints its own table after the samples are taken.
        ConsoleReporter::ReportRuns(runs);
    }
    Results results() const {
        Results out;
        for (const auto& [key, s] : samples_) {
            Result& r = out[key];
            r.secondsPerIteration = median(s.seconds);
            for (const auto& [name, values] : s.counters) r.counters[name] = median(values);
        }
        return out;
    }

private:
    struct Samples {
        std::vector<double> seconds;
        std::map<std::string, std::vector<double>> counters;
    };
    std::map<std::string, Samples> samples_;
};

bool given(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return true;
    return false;
}
}  // namespace

void initialise(int* argc, char** argv, int repetitions) {
    std::vector<std::string> defaults;
    if (!given(*argc, argv, "--benchmark_repetitions"))
        defaults.push_back("--benchmark_repetitions=" + std::to_string(repetitions));
    if (!given(*argc, argv, "--benchmark_enable_random_interleaving"))
        defaults.push_back("--benchmark_enable_random_interleaving=true");
    // Google Benchmark reads flags from argv only: put the defaults after the program name.
    static std::vector<std::string> storage;
    // Static so the strings and pointers handed back through argv outlive this call. Each default
    // goes in right after the program name, so a later default lands before an earlier one. Flag
    // order does not matter here.
    static std::vector<char*> args;
    storage = defaults;
    args.assign(argv, argv + *argc);
    for (std::string& d : storage) args.insert(args.begin() + 1, d.data());
    args.push_back(nullptr);
    int n = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&n, args.data());
    // Initialize removes the flags it consumes and lowers n. The remaining arguments and the
    // closing null are copied back into the caller's argv.
    for (int i = 0; i <= n; ++i) argv[i] = args[i];
    *argc = n;
}

Figure time_ratio(std::string label, std::string measured, std::string baseline, double target) {
    return {std::move(label),
            [measured, baseline](const Results& r) -> std::optional<double> {
                const auto m = r.find(measured);
                const auto b = r.find(baseline);
                // A missing benchmark or a zero baseline gives no figure instead of a division.
                // For example, 3 ms over 2 ms gives 1.5x.
                if (m == r.end() || b == r.end() || b->second.secondsPerIteration <= 0)
                    return std::nullopt;
                return m->second.secondsPerIteration / b->second.secondsPerIteration;
            },
            "x", target};
}

Figure counter(std::string label, std::string benchmark, std::string name, std::string unit,
               double target, double scale) {
    return {std::move(label),
            [benchmark, name, scale](const Results& r) -> std::optional<double> {
                const auto b = r.find(benchmark);
                if (b == r.end()) return std::nullopt;
                const auto c = b->second.counters.find(name);
                if (c == b->second.counters.end()) return std::nullopt;
                // scale converts units: 1.0/(1<<20) turns bytes per second into MB per second.
                return c->second * scale;
            },
            std::move(unit), target};
}

int run_and_report(const std::vector<Figure>& figures) {
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    const Results results = collector.results();
    int missing = 0;
    std::printf("\nFigures of this run (medians of the repetitions):\n");
    for (const Figure& f : figures) {
        const std::optional<double> v = f.value(results);
        if (!v) {
            std::printf("  %-58s not measured\n", f.label.c_str());
            ++missing;
            continue;
        }
        std::printf("  %-58s %10.2f %-4s", f.label.c_str(), *v, f.unit.c_str());
        // A target of 0 prints the value alone, with no comparison.
        if (f.target > 0) {
            const bool met = f.higherIsBetter ? *v >= f.target : *v <= f.target;
            std::printf(" target %s %.2f: %s", f.higherIsBetter ? ">=" : "<=", f.target,
                        met ? "met" : "MISSED");
        }
        std::printf("\n");
    }
    std::fflush(stdout);
    // Only an unmeasured figure makes the result 1. A missed target does not.
    return missing == 0 ? 0 : 1;
}

}  // namespace bench

#include "common/figures.h"

#include <cstdio>

namespace bench {

namespace {
std::string key_of(const benchmark::BenchmarkReporter::Run& run) {
    std::string key = run.run_name.function_name;
    if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
    return key;
}

// Google Benchmark's own table, and a note of every plain iteration run for the figures.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            Result& r = results[key_of(run)];
            r.secondsPerIteration = run.real_accumulated_time / double(run.iterations);
            for (const auto& [name, c] : run.counters) r.counters[name] = c.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    Results results;
};
}  // namespace

Figure time_ratio(std::string label, std::string measured, std::string baseline, double target) {
    return {std::move(label),
            [measured, baseline](const Results& r) -> std::optional<double> {
                const auto m = r.find(measured);
                const auto b = r.find(baseline);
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
                return c->second * scale;
            },
            std::move(unit), target};
}

int run_and_report(const std::vector<Figure>& figures) {
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    int missing = 0;
    std::printf("\nFigures of this run:\n");
    for (const Figure& f : figures) {
        const std::optional<double> v = f.value(collector.results);
        if (!v) {
            std::printf("  %-58s not measured\n", f.label.c_str());
            ++missing;
            continue;
        }
        std::printf("  %-58s %10.2f %-4s", f.label.c_str(), *v, f.unit.c_str());
        if (f.target > 0) {
            const bool met = f.higherIsBetter ? *v >= f.target : *v <= f.target;
            std::printf(" target %s %.2f: %s", f.higherIsBetter ? ">=" : "<=", f.target,
                        met ? "met" : "MISSED");
        }
        std::printf("\n");
    }
    std::fflush(stdout);
    return missing == 0 ? 0 : 1;
}

}  // namespace bench

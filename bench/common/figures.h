#pragma once
// The figures a benchmark program stands for, worked out from the runs of this one process and
// printed after Google Benchmark's own table: ratios of two benchmarks' times, or a counter,
// each beside its target.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// What one benchmark (its name and arguments) measured in this run: the median over its
// repetitions, so a moment of load on a shared machine does not make the figure.
struct Result {
    double secondsPerIteration = 0;
    std::map<std::string, double> counters;
};
using Results = std::map<std::string, Result>;

struct Figure {
    std::string label;
    std::function<std::optional<double>(const Results&)> value;
    std::string unit;   // "x" for a ratio
    double target = 0;  // the most the figure may be; 0 when it has no target
    bool higherIsBetter = false;
};

// measured / baseline, both as time per iteration.
Figure time_ratio(std::string label, std::string measured, std::string baseline, double target);
// A counter of one benchmark, as Google Benchmark finished it (rates per second).
Figure counter(std::string label, std::string benchmark, std::string name, std::string unit,
               double target = 0, double scale = 1);

// Reads the command line, with repetitions of the benchmarks interleaved at random unless the
// command line says otherwise, so the two sides of a ratio meet the same load.
void initialise(int* argc, char** argv, int repetitions = 5);
// Runs the benchmarks chosen on the command line and prints the figures. Nonzero when a figure
// could not be worked out; a missed target is printed, not failed, so every figure is seen.
int run_and_report(const std::vector<Figure>& figures);

}  // namespace bench

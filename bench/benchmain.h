// The shared frame of the database benchmarks: a fresh program database in a temporary folder,
// the registered benchmarks run over it, and the ratio of two of their medians printed at the end.
#pragma once

#include "core/database.h"
#include "core/messages.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Keeps each benchmark's median time per iteration.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate
                && run.aggregate_name == "median")
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};

// Two benchmarks whose medians are compared: "label: numerator/denominator".
struct Ratio
{
    const char *label;
    std::string numerator;
    std::string denominator;
};

// Builds the database with build, runs the benchmarks and prints each ratio of the medians, so
// that one slow repetition on a busy machine does not decide it.
inline int runDatabaseBenchmarks(int argc, char **argv, const std::function<bool()> &build,
                                 const std::vector<Ratio> &ratios)
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    Messages::setShowHandler([](const QString &text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    if (!appoggioSQLite::openAtStartup() || !build()) {
        std::fprintf(stderr, "could not build the benchmark database\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    appoggioSQLite::closeAtShutdown();

    for (const Ratio &ratio : ratios) {
        const auto top = reporter.times.find(ratio.numerator);
        const auto bottom = reporter.times.find(ratio.denominator);
        if (top != reporter.times.end() && bottom != reporter.times.end() && bottom->second > 0)
            std::printf("%s: %.2f\n", ratio.label, top->second / bottom->second);
    }
    return 0;
}

inline int runDatabaseBenchmarks(int argc, char **argv, const std::function<bool()> &build,
                                 const char *label, const std::string &numerator,
                                 const std::string &denominator)
{
    return runDatabaseBenchmarks(argc, argv, build, {{label, numerator, denominator}});
}

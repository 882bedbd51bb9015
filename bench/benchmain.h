#pragma once
// The main of the benchmark programs that build a chart: the control is a widget, so the
// benchmarks run inside a Qt application, on the offscreen platform (no screen is needed).

#include <benchmark/benchmark.h>

#include <QtCore/QtGlobal>
#include <QtWidgets/QApplication>

#include <functional>

/// Runs the benchmarks registered so far and those ARegister adds once the application exists.
inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& ARegister = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (ARegister)
        ARegister();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#define VANTREL_BENCHMARK_MAIN()                                  \
    int main(int argc, char** argv)                               \
    {                                                             \
        return RunBenchmarks(argc, argv);                         \
    }

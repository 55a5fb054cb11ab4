#include "bench/latency/Figure.h"

#include "bench/support/ExchangeCounter.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>

double Figure::MedianMs() const
{
    if (runMs.empty())
        return 0;
    std::vector<double> sorted = runMs;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t mid = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

double Figure::MinMs() const
{
    return runMs.empty() ? 0 : *std::min_element(runMs.begin(), runMs.end());
}

double Figure::MaxMs() const
{
    return runMs.empty() ? 0 : *std::max_element(runMs.begin(), runMs.end());
}

Figure TimeRuns(std::string name, int latencyMs, int runs, ExchangeCounter& counter,
                const std::function<void()>& act, const std::function<std::string()>& check)
{
    Figure figure;
    figure.name = std::move(name);
    figure.latencyMs = latencyMs;
    for (int i = 0; i < runs && figure.problem.empty(); ++i) {
        QCoreApplication::processEvents();
        counter.Reset();
        const auto start = std::chrono::steady_clock::now();
        act();
        const auto end = std::chrono::steady_clock::now();
        figure.runMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        figure.exchanges = counter.Exchanges();
        figure.floorMs = counter.FloorMs(std::chrono::milliseconds(latencyMs));
        figure.problem = check();
    }
    return figure;
}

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

std::vector<Figure> TimeInTurn(const std::vector<TimedAct>& ways, int latencyMs, int runs,
                               ExchangeCounter& counter)
{
    std::vector<Figure> figures(ways.size());
    for (std::size_t w = 0; w < ways.size(); ++w) {
        figures[w].name = ways[w].name;
        figures[w].latencyMs = latencyMs;
    }
    for (int i = 0; i < runs; ++i) {
        for (std::size_t k = 0; k < ways.size(); ++k) {
            const std::size_t w = (static_cast<std::size_t>(i) + k) % ways.size();
            Figure& figure = figures[w];
            if (!figure.problem.empty())
                continue;
            QCoreApplication::processEvents();
            counter.Reset();
            const auto start = std::chrono::steady_clock::now();
            ways[w].act();
            const auto end = std::chrono::steady_clock::now();
            figure.runMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            figure.exchanges = counter.Exchanges();
            figure.floorMs = counter.FloorMs(std::chrono::milliseconds(latencyMs));
            if (ways[w].paints)
                figure.paints = ways[w].paints();
            figure.problem = ways[w].check();
        }
    }
    return figures;
}

Figure TimeRuns(std::string name, int latencyMs, int runs, ExchangeCounter& counter,
                const std::function<void()>& act, const std::function<std::string()>& check)
{
    return TimeInTurn({{std::move(name), act, check, nullptr}}, latencyMs, runs, counter).front();
}

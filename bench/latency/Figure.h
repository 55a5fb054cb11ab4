#pragma once

#include <functional>
#include <string>
#include <vector>

class ExchangeCounter;

// One user-visible figure at one USB latency: the wall time of every run,
// and what the last run sent over the line.
struct Figure {
    std::string name;
    int latencyMs = 0;
    std::vector<double> runMs;
    int exchanges = 0;
    double floorMs = 0;  // wire-time floor of the last run's exchanges
    std::string problem; // empty when every run did what it should

    double MedianMs() const;
    double MinMs() const;
    double MaxMs() const;
};

// Times act() the given number of times, each run on its own count of
// exchanges. After each run, outside the timing, check() answers an empty
// string when the window shows what it should, else what is wrong; the
// first problem ends the figure. Between runs the event loop runs once, as
// it does between the user's actions.
Figure TimeRuns(std::string name, int latencyMs, int runs, ExchangeCounter& counter,
                const std::function<void()>& act, const std::function<std::string()>& check);

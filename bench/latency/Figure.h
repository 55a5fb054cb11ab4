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
    int paints = -1;     // widgets painted in the last run; -1 where not counted

    double MedianMs() const;
    double MinMs() const;
    double MaxMs() const;
};

// One way of doing what a figure times: act() is timed; after it, outside
// the timing, check() answers an empty string when the window shows what it
// should, else what is wrong. paints(), where given, answers how many
// widgets the last act painted.
struct TimedAct {
    std::string name;
    std::function<void()> act;
    std::function<std::string()> check;
    std::function<int()> paints;
};

// Times each way the given number of times, the ways in turn run by run (the
// first of each round rotated), each run on its own count of exchanges. The
// first problem of a way ends its figure. Before every run the event loop
// runs once, as it does between the user's actions.
std::vector<Figure> TimeInTurn(const std::vector<TimedAct>& ways, int latencyMs, int runs,
                               ExchangeCounter& counter);

// One way alone.
Figure TimeRuns(std::string name, int latencyMs, int runs, ExchangeCounter& counter,
                const std::function<void()>& act, const std::function<std::string()>& check);

#pragma once

#include <string>
#include <vector>

namespace sim::test {

struct ProgramRun {
    int status = -1; // the exit status; -1 when it had to be killed or died of a signal
    std::string out;
    std::string err;
};

// Runs orvanta-reader-sim with the arguments and an empty standard input (a
// board that starts ends at once), to its end; killed after timeoutMs.
ProgramRun RunReaderSim(const std::vector<std::string>& arguments, int timeoutMs = 10000);

} // namespace sim::test

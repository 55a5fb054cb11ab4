#include "sim/tests/ProgramRun.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/ReaderSimProcess.h"

namespace sim::test {

ProgramRun RunReaderSim(const std::vector<std::string>& arguments, int timeoutMs)
{
    // Nothing to say: the program sees the end of its input.
    ChildResult run =
        ChildProcess::Run(ReaderSimProcess::ProgramPath(), arguments, {}, {}, timeoutMs);
    return {run.exitCode, std::move(run.out), std::move(run.err)};
}

} // namespace sim::test

#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Starts arguments[0] with the arguments, its standard output to /dev/null,
// in a process group of its own (kill(-pid, ...) ends a pipeline whole);
// the pid, or -1.
pid_t SpawnQuiet(const std::vector<std::string>& arguments);

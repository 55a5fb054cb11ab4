#pragma once

// The simulator's tests make their files as every file test does.
#include "files/tests/TestFolder.h"

namespace sim::test {

using filetest::Contents;
using filetest::PrivateFolder;
using filetest::WriteFile;

} // namespace sim::test

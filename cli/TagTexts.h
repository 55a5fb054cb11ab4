// The page map orvanta-cli prints for dump: one line a page. Every other
// word about tags comes from tagtext/, as the windows' do.
#pragma once

#include "tags/TagWrite.h"

#include <string>
#include <vector>

// One line a page: "  4 (0x04)  03 0F D1 01  ....  user data, locked".
std::vector<std::string> PageMapLines(const TagMemory& memory, int pages);
// tagtext's ProtectedText for the console.
std::string ProtectedWords(const WritePlan& plan);

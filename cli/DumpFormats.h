// The dump layouts dumps/ writes, by the name dump --format takes.
#pragma once

#include "dumps/DumpFile.h"

#include <optional>
#include <string>

std::optional<DumpFormat> FormatByName(const std::string& name);
// The names, in the table's order, with separator between them.
std::string FormatNames(const std::string& separator);

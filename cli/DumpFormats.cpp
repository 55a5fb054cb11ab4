#include "cli/DumpFormats.h"

namespace {

struct FormatName {
    const char* name;
    DumpFormat format;
};

constexpr FormatName DumpFormats[] = {
    {"raw", DumpFormat::Raw},
    {"json", DumpFormat::Json},
    {"pm3bin", DumpFormat::Pm3Binary},
    {"flipper", DumpFormat::Flipper},
};

} // namespace

std::optional<DumpFormat> FormatByName(const std::string& name)
{
    for (const FormatName& row : DumpFormats) {
        if (name == row.name)
            return row.format;
    }
    return std::nullopt;
}

std::string FormatNames(const std::string& separator)
{
    std::string names;
    for (const FormatName& row : DumpFormats)
        names += (names.empty() ? "" : separator) + std::string(row.name);
    return names;
}

#include "feed/SpoolFolder.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::string FolderName(const std::string& readerId)
{
    std::string name;
    for (std::size_t i = 0; i < readerId.size(); ++i) {
        const auto byte = static_cast<unsigned char>(readerId[i]);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
                           || (byte >= '0' && byte <= '9') || byte == '-' || byte == '_'
                           || (byte == '.' && i > 0);
        if (plain) {
            name += static_cast<char>(byte);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            name += escaped;
        }
    }
    return name;
}

bool Absolute(const std::optional<std::string>& path)
{
    return path && !path->empty() && path->front() == '/';
}

} // namespace

std::optional<std::string> DefaultSpoolFolder(const std::string& readerId,
                                              const EnvironmentLookup& environment)
{
    if (readerId.empty())
        return std::nullopt;
    std::string base;
    if (const auto state = environment("XDG_STATE_HOME"); Absolute(state))
        base = *state;
    else if (const auto home = environment("HOME"); Absolute(home))
        base = *home + "/.local/state";
    else
        return std::nullopt;
    return base + "/orvanta/spool/" + FolderName(readerId);
}

std::optional<std::string> DefaultSpoolFolder(const std::string& readerId)
{
    return DefaultSpoolFolder(readerId, [](const char* name) -> std::optional<std::string> {
        if (const char* value = std::getenv(name))
            return std::string(value);
        return std::nullopt;
    });
}

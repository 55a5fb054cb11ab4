#pragma once

#include <functional>
#include <optional>
#include <string>

// Where a reader's spool lives when no --spool names a folder:
// $XDG_STATE_HOME/orvanta/spool/<reader id>, or ~/.local/state/orvanta/...
// when XDG_STATE_HOME is unset, empty or not absolute (as the XDG base
// directory rules say). The id is one folder name: every byte outside
// A-Z a-z 0-9 - _ and a dot that does not lead is written %XX, so an id of
// "../x" or "a/b" stays inside the spool folder. Nothing when neither
// variable gives an absolute place.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

std::optional<std::string> DefaultSpoolFolder(const std::string& readerId,
                                              const EnvironmentLookup& environment);
// The same with the process's own environment.
std::optional<std::string> DefaultSpoolFolder(const std::string& readerId);

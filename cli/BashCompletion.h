// The bash completion's knowledge of the command line, written from the
// command table: the commands, the options of each, what an option's value
// and a placeholder word are completed with, and the forms of the words.
// packaging/completion/orvanta-cli.in holds the completion's logic; the
// build puts this where the template says @ORVANTA_CLI_TABLE@.
#pragma once

#include <string>

std::string BashCompletionTable();
// The template with its @ORVANTA_CLI_TABLE@ line replaced; empty when the
// template has no such line.
std::string FillCompletionTemplate(const std::string& completionTemplate);

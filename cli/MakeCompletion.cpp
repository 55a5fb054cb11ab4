// orvanta-cli-completion TEMPLATE OUTPUT: the bash completion, its table
// made from the command table (run by the build, not installed).
#include "cli/BashCompletion.h"

#include <cstdio>
#include <fstream>
#include <iterator>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: orvanta-cli-completion TEMPLATE OUTPUT\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string completionTemplate(std::istreambuf_iterator<char>(in), {});
    const std::string script = FillCompletionTemplate(completionTemplate);
    if (script.empty()) {
        std::fprintf(stderr, "orvanta-cli-completion: %s has no @ORVANTA_CLI_TABLE@ line\n",
                     argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << script;
    out.close();
    return out ? 0 : 1;
}

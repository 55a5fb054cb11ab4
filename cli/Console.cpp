#include "cli/Console.h"

#include "text/ShownText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

std::string Shown(std::string_view text)
{
    return EscapeControls(text, EscapeDigits::Lower);
}

namespace {

// text cut after limit bytes, not within a UTF-8 sequence, "..." added.
std::string Cut(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return std::string(text);
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end)) + "...";
}

} // namespace

std::string QuotedArgument(std::string_view text)
{
    return "'" + Cut(Shown(text), QuoteLimit) + "'";
}

std::string CutQuotedPieces(std::string_view message)
{
    std::string result;
    bool inside = false;
    for (std::size_t at = 0; at <= message.size();) {
        const std::size_t quote = std::min(message.find('\'', at), message.size());
        const std::string_view piece = message.substr(at, quote - at);
        result += inside ? Cut(piece, QuoteLimit) : std::string(piece);
        if (quote < message.size())
            result += '\'';
        inside = !inside;
        at = quote + 1;
    }
    return Cut(result, MessageLimit);
}

Console::Console()
    : outTerminal_(::isatty(STDOUT_FILENO) == 1), errTerminal_(::isatty(STDERR_FILENO) == 1),
      inTerminal_(::isatty(STDIN_FILENO) == 1)
{
}

bool Console::Out(std::string_view line)
{
    return OutBytes(std::string(line) + '\n');
}

bool Console::OutBytes(std::string_view bytes)
{
    if (outFailed_)
        return false;
    EndProgress();
    if (WriteAll(STDOUT_FILENO, bytes))
        return true;
    const int error = errno;
    outFailed_ = true;
    outGone_ = error == EPIPE;
    if (!outGone_)
        Error(std::string("the results could not be written to standard output: ")
              + std::strerror(error));
    return false;
}

void Console::Error(std::string_view text)
{
    ErrLine("orvanta-cli: " + std::string(text));
}

void Console::ErrLine(std::string_view line)
{
    EndProgress();
    WriteAll(STDERR_FILENO, std::string(line) + '\n');
}

void Console::Progress(std::string_view what, int done, int all)
{
    if (!errTerminal_)
        return;
    // Piece by piece: GCC 12's -O3 -Wrestrict misreads a chain of + here.
    std::string line = "\r";
    line += what;
    line += ' ';
    line += std::to_string(done);
    line += '/';
    line += std::to_string(all);
    line += "\x1b[K";
    WriteAll(STDERR_FILENO, line);
    progressShown_ = true;
}

void Console::EndProgress()
{
    if (!progressShown_)
        return;
    progressShown_ = false;
    WriteAll(STDERR_FILENO, "\r\x1b[K");
}

bool Console::Confirm(std::string_view question, bool assumeYes)
{
    if (assumeYes)
        return true;
    if (!inTerminal_ || !errTerminal_) {
        Error(std::string(question) + " Not confirmed: without a terminal only --yes confirms.");
        return false;
    }
    EndProgress();
    WriteAll(STDERR_FILENO, std::string(question) + " [y/N] ");
    std::string answer;
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) == 1 && c != '\n')
        answer += c;
    const bool yes = answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes";
    if (!yes)
        Error("not confirmed: nothing was written.");
    return yes;
}

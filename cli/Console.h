// Where orvanta-cli's words go: results on standard output and nothing
// else there; messages, questions, progress and the trace on standard
// error. Progress only when standard error is a terminal; questions only
// when standard input and standard error are both terminals.
#pragma once

#include <string>
#include <string_view>

class Console {
public:
    Console();

    // A line of results (a line end is added). False once standard output
    // is gone (a closed pipe) or failed; a failure other than a reader that
    // went away (a full disk, a closed descriptor) is said once on standard
    // error.
    bool Out(std::string_view line);
    // Bytes on standard output as they are (a dump in a file format).
    bool OutBytes(std::string_view bytes);
    bool OutFailed() const { return outFailed_; }
    // Results were lost: standard output failed, and not because its reader
    // went away (EPIPE, which ends a command cleanly).
    bool ResultsLost() const { return outFailed_ && !outGone_; }
    bool OutIsTerminal() const { return outTerminal_; }

    // "orvanta-cli: " + text + line end on standard error.
    void Error(std::string_view text);
    // A line on standard error as it is.
    void ErrLine(std::string_view line);

    // Progress of a long operation on one line of a terminal; nothing
    // elsewhere. EndProgress clears the line.
    void Progress(std::string_view what, int done, int all);
    void EndProgress();

    // A yes/no question: answered on a terminal; without one, only assumeYes
    // confirms (and says so on standard error). Refusals are said too.
    bool Confirm(std::string_view question, bool assumeYes);

private:
    bool outTerminal_ = false;
    bool errTerminal_ = false;
    bool inTerminal_ = false;
    bool outFailed_ = false;
    bool outGone_ = false;
    bool progressShown_ = false;
};

// Outside text (a tag's record, a port name, a file name) as it may be
// printed: control and format characters escaped ("\x1b", "\u202e").
std::string Shown(std::string_view text);

// An argument of the command line quoted in a message: 'text' escaped as
// Shown() does, and cut after QuoteLimit bytes ("'AAAA...'" for a huge one).
inline constexpr std::size_t QuoteLimit = 40;
std::string QuotedArgument(std::string_view text);
// A usage message with every piece between quotes cut as QuotedArgument
// cuts, and the whole after MessageLimit bytes: a usage error never repeats
// a huge argument.
inline constexpr std::size_t MessageLimit = 300;
std::string CutQuotedPieces(std::string_view message);

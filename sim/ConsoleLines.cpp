#include "sim/ConsoleLines.h"

#include <algorithm>

namespace sim {

std::string ConsoleLines::TooLongReply()
{
    return "error: line longer than " + std::to_string(MaxLine) + " bytes, ignored";
}

void ConsoleLines::Add(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t eol = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, eol);
        if (!skipping_) {
            // One byte for a CR that may end the line, one to tell the line
            // is too long.
            const std::size_t room = MaxLine + 2 - partial_.size();
            partial_.append(piece.substr(0, std::min(room, piece.size())));
        }
        if (eol == std::string_view::npos) {
            if (!skipping_ && Overlong()) {
                complete_.push_back({{}, true});
                partial_.clear();
                skipping_ = true;
            }
            return;
        }
        EndLine();
        bytes.remove_prefix(eol + 1);
    }
}

std::optional<ConsoleLine> ConsoleLines::Next()
{
    if (complete_.empty())
        return std::nullopt;
    ConsoleLine line = std::move(complete_.front());
    complete_.pop_front();
    return line;
}

// At an LF.
void ConsoleLines::EndLine()
{
    if (skipping_) {
        skipping_ = false;
        return;
    }
    if (!partial_.empty() && partial_.back() == '\r')
        partial_.pop_back();
    if (partial_.size() > MaxLine)
        complete_.push_back({{}, true});
    else
        complete_.push_back({std::move(partial_), false});
    partial_.clear();
}

// Before the line end is seen: past the bound even if a CR LF follows.
bool ConsoleLines::Overlong() const
{
    return partial_.size() > MaxLine + 1
           || (partial_.size() == MaxLine + 1 && partial_.back() != '\r');
}

} // namespace sim

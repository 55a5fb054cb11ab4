#include "sim/ConsoleLines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace sim::test {
namespace {

constexpr std::size_t Max = ConsoleLines::MaxLine;
const std::string TooLong = "<too long>";

struct LinesCase {
    const char* name;
    std::vector<std::string> chunks; // as read, one Add each
    std::vector<std::string> lines;  // what comes out; TooLong for an ignored line
};

// Test listings name the case instead of dumping its bytes.
void PrintTo(const LinesCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<std::string> Drain(ConsoleLines& lines)
{
    std::vector<std::string> out;
    while (const auto line = lines.Next())
        out.push_back(line->tooLong ? TooLong : line->text);
    return out;
}

class ConsoleLineCases : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ConsoleLineCases, Split)
{
    ConsoleLines lines;
    for (const std::string& chunk : GetParam().chunks)
        lines.Add(chunk);
    EXPECT_EQ(Drain(lines), GetParam().lines);
}

// A line of n bytes, cut into pieces of at most 4096 as a pipe delivers it.
std::vector<std::string> LongLineChunks(std::size_t n, const std::string& after)
{
    std::vector<std::string> chunks;
    for (std::size_t done = 0; done < n; done += 4096)
        chunks.emplace_back(std::min<std::size_t>(4096, n - done), 'x');
    chunks.push_back(after);
    return chunks;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleLineCases,
    ::testing::Values(
        LinesCase{"LineFeed", {"list\n"}, {"list"}},
        LinesCase{"CarriageReturnLineFeed", {"list\r\n", "lcd\r\n"}, {"list", "lcd"}},
        LinesCase{"CrLfSplitBetweenReads", {"li", "st\r", "\n"}, {"list"}},
        LinesCase{"SeveralInOneRead", {"a\nb\r\n\nc"}, {"a", "b", ""}},
        LinesCase{"CarriageReturnInsideKept", {"text a\rb\n"}, {"text a\rb"}},
        LinesCase{"OnlyOneCarriageReturnDropped", {"list\r\r\n"}, {"list\r"}},
        LinesCase{"LongestLine", {std::string(Max, 'x') + "\n"}, {std::string(Max, 'x')}},
        LinesCase{"LongestLineWithCrLfInTwoReads",
                  {std::string(Max, 'x') + "\r", "\n"},
                  {std::string(Max, 'x')}},
        LinesCase{"OneByteTooMany", {std::string(Max + 1, 'x') + "\nlist\n"}, {TooLong, "list"}},
        LinesCase{"OneByteTooManyBeforeCrLf",
                  {std::string(Max + 1, 'x'), "\r\nlist\n"},
                  {TooLong, "list"}},
        LinesCase{"TenMegabytesIgnoredUpToTheLineEnd",
                  LongLineChunks(10'000'000, "quit\nlist\r\n"),
                  {TooLong, "list"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConsoleLines, TooLongLineIsReportedBeforeItEnds)
{
    ConsoleLines lines;
    lines.Add(std::string(Max, 'x'));
    EXPECT_FALSE(lines.Next().has_value());
    lines.Add("yz");
    const auto line = lines.Next();
    ASSERT_TRUE(line.has_value());
    EXPECT_TRUE(line->tooLong);
    lines.Add(std::string(100000, 'x'));
    EXPECT_FALSE(lines.Next().has_value()) << "reported once";
    lines.Add("\nlcd\n");
    EXPECT_EQ(Drain(lines), std::vector<std::string>{"lcd"});
    EXPECT_EQ(ConsoleLines::TooLongReply(), "error: line longer than 65536 bytes, ignored");
}

} // namespace
} // namespace sim::test

// The words both front ends give for reader results and write outcomes: the
// two "no card" statuses read alike, a page whose write got no answer is
// never called failed, a restore that differs only in one-way pages says so,
// and a quoted value is cut.
#include "tagtext/TagWriteText.h"
#include "protocol/BoardStatus.h"
#include "tagtext/ReaderText.h"

#include <gtest/gtest.h>

namespace {

TEST(ReaderText, TheTwoNoCardStatusesSayTheSameAndEveryResultNamesItsByte)
{
    // 0x01 (REQA/WUPA unanswered) and 0x0B (no card in the state a later
    // step needs) both mean that no card answered.
    const QString noCard = ReaderResultText(BoardStatus::NoCard);
    const QString noCardInState = ReaderResultText(BoardStatus::NoCardInState);
    EXPECT_EQ(noCard.mid(4), noCardInState.mid(4));
    struct Case {
        ReaderResult result;
        const char* text;
    };
    const Case cases[] = {
        {BoardStatus::NoCard, "0x01 (no card present)"},
        {BoardStatus::NoCardInState, "0x0B (no card present)"},
        {BoardStatus::CardNak, "0x0C (the card refused)"},
        {0x42, "0x42"},
        {FrameError, "no valid answer from the reader"},
        {LinkError, "the link to the reader failed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReaderResultText(c.result).toStdString(), c.text) << c.result;
    EXPECT_EQ(StatusName(BoardStatus::NoCardInState), "NO_CARD_IN_STATE");
    EXPECT_EQ(StatusName(0x42), "0x42");
}

TEST(WriteText, APageWithoutAnAnswerMayHaveBeenWrittenAndIsNotCalledFailed)
{
    WritePlan plan;
    WriteReport report;
    report.written = {4, 5};
    report.unanswered = {6};
    report.notReached = {7, 8};
    report.stopResult = FrameError;
    const QStringList lines = WriteSummaryLines(plan, report);
    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Written and read back equal: 2 pages (4-5)"));
    EXPECT_EQ(lines[1], QStringLiteral("Page 6 may have been written (no answer): no valid "
                                       "answer from the reader"));
    EXPECT_EQ(lines[2], QStringLiteral("Not written after the write stopped, no valid answer "
                                       "from the reader: 7-8"));
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("Failed")));
}

// A tear-safe NDEF write sets page 4 twice: the length cleared first, the
// new length last. The summary counts the tag's pages, each once.
TEST(WriteText, APageWrittenTwiceIsOnePageOfTheTag)
{
    WriteReport report;
    report.written = {4, 5, 8, 4};
    const QStringList lines = WriteSummaryLines(WritePlan{}, report);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], QStringLiteral("Written and read back equal: 3 pages (4-5, 8)"));
}

TEST(WriteText, AWriteStoppedOnRequestSaysSo)
{
    WriteReport report;
    report.written = {4};
    report.notReached = {5, 6};
    report.stopped = true;
    EXPECT_EQ(WriteSummaryLines({}, report).back(),
              QStringLiteral("Not written after the write stopped, as asked: 5-6"));
}

TEST(WriteText, NothingToWriteNamesTheOneWayPagesWhenOnlyTheyDiffer)
{
    WritePlan same;
    same.skipped = {{0, SkipReason::SerialNumber}, {1, SkipReason::SerialNumber}};
    EXPECT_EQ(NothingToWriteText(same, QStringLiteral("card.bin")),
              QStringLiteral("Nothing to write: card.bin holds what the card holds."));

    WritePlan oneWayOnly = same;
    oneWayOnly.skipped.emplace_back(2, SkipReason::NotChosen);
    oneWayOnly.skipped.emplace_back(3, SkipReason::NotChosen);
    EXPECT_TRUE(oneWayOnly.OnlyNotChosenDiffer());
    const QString text = NothingToWriteText(oneWayOnly, QStringLiteral("card.bin"));
    EXPECT_EQ(text, QStringLiteral("Nothing was written: card.bin differs from the card only "
                                   "in one-way pages 2-3, not chosen to be written."));
}

TEST(ReaderText, AQuotedValueIsCutToTheLimitAndNeverSplitsACharacter)
{
    EXPECT_EQ(Quoted(QStringLiteral("short")), QStringLiteral("short"));
    const QString huge(50000, QLatin1Char('A'));
    const QString cut = Quoted(huge);
    EXPECT_EQ(cut.size(), QuotedLimit);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026)));
    // U+1F600 is two UTF-16 units: a cut between them would leave half a character.
    const QString faces =
        QString(8, QLatin1Char('x')) + QString::fromUtf8("\xF0\x9F\x98\x80") + QLatin1Char('y');
    EXPECT_EQ(Quoted(faces, 10), QString(8, QLatin1Char('x')) + QChar(0x2026));
}

} // namespace

// The Card Memory window against orvanta-reader-sim on a pseudo-terminal,
// through the serial-port device: a whole NTAG215 with its URI record read,
// saved as a dump, loaded, written to a second card and read back.
#include "cardmemory/Form_CardMemory.h"
#include "link/SerialPortDevice.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/ReaderSimProcess.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(CardMemoryEndToEnd, ReadSaveAndWriteAnNtag215OverTheSerialLine)
{
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start(
        {"--card", "ntag215:04A1B2C3D4E5F6", "--ndef-uri", "https://www.example.org/card"}));
    SerialPortDevice device(QString::fromStdString(board.PtyPath()));
    FakeWorkbench bench(device);
    ASSERT_TRUE(bench.OpenLink());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    Form_CardMemory form(bench, nullptr);
    form.show();
    QTest::mouseClick(form.Command_ReadCard, Qt::LeftButton);
    EXPECT_EQ(form.Text_Kind->text(), QStringLiteral("NTAG215 (135 pages)"));
    EXPECT_EQ(form.Text_UID->text(), QStringLiteral("04 A1 B2 C3 D4 E5 F6"));
    const auto uri = form.Tree_Ndef->findItems(QStringLiteral("URI record"),
                                               Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(uri.size(), 1);
    EXPECT_EQ(uri[0]->text(1), QStringLiteral("https://www.example.org/card"));
    const TagMemory first = form.ShownMemory();
    ASSERT_EQ(first.Pages(), 135);

    const QString dump = dir.filePath(QStringLiteral("card.json"));
    bench.messages.QueueSaveFile(dump);
    QTest::mouseClick(form.Command_SaveDump, Qt::LeftButton);
    bench.messages.QueueOpenFile(dump);
    QTest::mouseClick(form.Command_LoadDump, Qt::LeftButton);

    ASSERT_TRUE(board.Command("remove all"));
    ASSERT_TRUE(board.Command("place ntag215 04112233445566"));
    bench.messages.QueueConfirm(true);
    QTest::mouseClick(form.Command_WriteCard, Qt::LeftButton);

    // The second card came with the simulator's default record; it now holds
    // the first card's pages (the window read it again after the write).
    const TagMemory second = form.ShownMemory();
    ASSERT_EQ(second.Pages(), first.Pages());
    for (int page = 4; page < 130; ++page)
        EXPECT_EQ(second.Page(page), first.Page(page)) << "page " << page;
    EXPECT_EQ(second.Byte(0, 0), 0x04);
    EXPECT_EQ(second.Byte(0, 1), 0x11);
    const auto written = form.Tree_Ndef->findItems(QStringLiteral("URI record"),
                                                   Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0]->text(1), QStringLiteral("https://www.example.org/card"));

    form.close();
    EXPECT_EQ(board.Stop(), 0);
}

} // namespace

// orvanta-cli dump -o writes the same bytes as the Card Memory window's
// Save Dump of the same card: both over orvanta-reader-sim on a
// pseudo-terminal, each kind of tag, raw and JSON.
#include "cardmemory/Form_CardMemory.h"
#include "cli/tests/CliProcess.h"
#include "link/SerialPortDevice.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/ReaderSimProcess.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(CliDump, TheSameBytesAsTheWindowsSaveDumpForEveryKind)
{
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* kind :
         {"ul", "ulev1-20", "ulev1-41", "ntag213", "ulc", "ntag215", "ntag216"}) {
        ASSERT_TRUE(board.Command("remove all"));
        ASSERT_TRUE(board.Command(std::string("place ") + kind + " 04A1B2C3D4E5F6"));
        for (const char* extension : {".bin", ".json"}) {
            const QString name = QLatin1String(kind) + QLatin1String(extension);
            const QString byCli = dir.filePath(QStringLiteral("cli-") + name);
            const QString byWindow = dir.filePath(QStringLiteral("window-") + name);

            const CliResult dump =
                CliProcess::Run({"--port", board.PtyPath(), "dump", "-o", byCli.toStdString()});
            ASSERT_EQ(dump.exitStatus, 0) << kind << ": " << dump.err;

            SerialPortDevice device(QString::fromStdString(board.PtyPath()));
            FakeWorkbench bench(device);
            ASSERT_TRUE(bench.OpenLink());
            {
                Form_CardMemory form(bench, nullptr);
                form.show();
                QTest::mouseClick(form.Command_ReadCard, Qt::LeftButton);
                bench.messages.QueueSaveFile(byWindow);
                QTest::mouseClick(form.Command_SaveDump, Qt::LeftButton);
                form.close();
            }
            ASSERT_TRUE(bench.CloseLink());

            const QByteArray window = ReadAll(byWindow);
            ASSERT_FALSE(window.isEmpty()) << kind << extension << ": the window saved nothing";
            EXPECT_EQ(ReadAll(byCli), window) << kind << extension;
        }
    }
    EXPECT_EQ(board.Stop(), 0);
}

} // namespace

// orvanta-cli dump -o writes the same bytes as the Card Memory window's
// Save Dump of the same card: both over orvanta-reader-sim on a
// pseudo-terminal, each kind of tag, each layout.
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
        // By the name's extension, and by the type the user picks (the
        // window's filter, the program's --format).
        struct Layout {
            const char* file;
            int filter; // in the window's list of types; -1: by the name
            const char* format;
        };
        const Layout layouts[] = {
            {"pages.bin", -1, nullptr},
            {"dump.json", -1, nullptr},
            {"dump.nfc", -1, nullptr},
            {"pm3.bin", 1, "pm3bin"},
        };
        for (const Layout& layout : layouts) {
            const QString name =
                QLatin1String(kind) + QLatin1Char('-') + QLatin1String(layout.file);
            const QString byCli = dir.filePath(QStringLiteral("cli-") + name);
            const QString byWindow = dir.filePath(QStringLiteral("window-") + name);
            const char* extension = layout.file;

            std::vector<std::string> arguments = {"--port", board.PtyPath(), "dump", "-o",
                                                  byCli.toStdString()};
            if (layout.format)
                arguments.insert(arguments.end(), {"--format", layout.format});
            const CliResult dump = CliProcess::Run(arguments);
            ASSERT_EQ(dump.exitStatus, 0) << kind << ": " << dump.err;

            SerialPortDevice device(QString::fromStdString(board.PtyPath()));
            FakeWorkbench bench(device);
            ASSERT_TRUE(bench.OpenLink());
            {
                Form_CardMemory form(bench, nullptr);
                form.show();
                QTest::mouseClick(form.Command_ReadCard, Qt::LeftButton);
                bench.messages.QueueSaveFileOfType(byWindow, layout.filter);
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

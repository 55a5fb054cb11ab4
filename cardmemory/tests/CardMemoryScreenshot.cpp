// Saves a picture of the Card Memory window, maximised in the main window as
// the program shows it, after reading an NTAG215 with its URI record over
// the in-process board, for a look under Xvfb:
//   cardmemory_screenshot OUT_PREFIX   -> OUT_PREFIX-main.png, OUT_PREFIX-compare.png,
//                                         OUT_PREFIX-batch.png
#include "sim/SimDevice.h"

#include "cardmemory/Dialog_BatchWrite.h"
#include "cardmemory/Form_CardMemory.h"
#include "shell/MDIForm_main.h"
#include "tests/support/MainWindowRig.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString prefix =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/cardmemory");

    SimDevice device(SimDevice::Options{SimDevice::Clock::Virtual, false, 0});
    device.Board().PlaceCard(
        sim::MakeCard(sim::CardKind::Ntag215, {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}));
    MainWindowRig rig(device);
    ChildWindowFactories factories;
    factories.cardMemory = FactoryOf<Form_CardMemory>();
    MDIForm_main& window = rig.Create(std::move(factories));
    rig.Open();
    auto* shown = rig.Show<Form_CardMemory>(MDIForm_main::CardMemoryWindow);
    window.resize(1280, 900);
    window.show();
    QTest::mouseClick(shown->Command_ReadCard, Qt::LeftButton);
    QApplication::processEvents();
    bool ok = true;
    const QString mainPath = prefix + QStringLiteral("-main.png");
    ok = window.grab().save(mainPath) && ok;
    std::printf("%s\n", mainPath.toLocal8Bit().constData());

    // A dump saved, the card changed, the two compared.
    QTemporaryDir dir;
    const QString dump = dir.filePath(QStringLiteral("ntag215.json"));
    rig.messages.QueueSaveFile(dump);
    QTest::mouseClick(shown->Command_SaveDump, Qt::LeftButton);
    rig.messages.QueueOpenFile(dump);
    QTest::mouseClick(shown->Command_LoadDump, Qt::LeftButton);
    const std::array<std::uint8_t, 4> changed{0x4F, 0x72, 0x76, 0x61};
    device.Board()
        .FindCard(sim::Bytes{0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6})
        ->Ultralight()
        ->SetPage(9, changed);
    QTest::mouseClick(shown->Command_ReadCard, Qt::LeftButton);
    QTest::mouseClick(shown->Command_Compare, Qt::LeftButton);
    QApplication::processEvents();
    const QString comparePath = prefix + QStringLiteral("-compare.png");
    ok = window.grab().save(comparePath) && ok;
    std::printf("%s\n", comparePath.toLocal8Bit().constData());
    // Batch Write over the card in the field and a second one.
    shown->RunBatchWrite();
    auto* batch = shown->findChild<Dialog_BatchWrite*>();
    batch->Text_Template->setText(QStringLiteral("https://orvanta.example/t/{n:05}?u={uid}"));
    batch->Spin_Count->setValue(3);
    QTest::mouseClick(batch->Command_Start, Qt::LeftButton);
    ok = QTest::qWaitFor([&] { return batch->Table_Tags->rowCount() == 1; }, 10000) && ok;
    device.Board().RemoveCard(sim::Bytes{0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6});
    device.Board().PlaceCard(
        sim::MakeCard(sim::CardKind::Ntag213, {0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
    ok = QTest::qWaitFor([&] { return batch->Table_Tags->rowCount() == 2; }, 10000) && ok;
    const QString batchPath = prefix + QStringLiteral("-batch.png");
    ok = batch->grab().save(batchPath) && ok;
    std::printf("%s\n", batchPath.toLocal8Bit().constData());
    batch->close();

    for (const auto& box : rig.messages.ShownBoxes())
        std::printf("box: %s: %s\n", box.kind.toLocal8Bit().constData(),
                    box.text.toLocal8Bit().constData());
    return ok ? 0 : 1;
}

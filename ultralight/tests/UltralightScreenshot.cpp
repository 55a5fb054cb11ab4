// Saves pictures of the Ultralight window after a short sequence over the
// in-process board, for a look under Xvfb:
//   ultralight_screenshot OUT_PREFIX   -> OUT_PREFIX-design.png, OUT_PREFIX-large.png,
//                                         OUT_PREFIX-main.png (inside the main window)
#include "sim/SimDevice.h"

#include "shell/MDIForm_main.h"
#include "shell/MessageBoxes.h"
#include "shell/widgets/Twips.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/MainWindowRig.h"
#include "ultralight/Form_MifareUltraLight.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString prefix =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/ultralight");

    SimDevice device(SimDevice::Options{SimDevice::Clock::Virtual, false, 0});
    device.Board().PlaceCard(
        sim::MakeCard(sim::CardKind::Ultralight, {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}));
    FakeWorkbench workbench(device);
    workbench.OpenLink();

    Form_MifareUltraLight form(workbench, nullptr);
    form.setWindowTitle(workbench.caption);
    form.show();
    for (QPushButton* b : {form.Command_HFReset, form.Command_REQA, form.Command_Anticollision1,
                           form.Command_Select1, form.Command_Anticollision2, form.Command_Select2})
        QTest::mouseClick(b, Qt::LeftButton);
    QTest::keyClicks(form.Text_MF_UL_Write_ASCII, QStringLiteral("Orva"));
    QTest::mouseClick(form.Command_MF_UL_Write, Qt::LeftButton);
    QTest::mouseClick(form.Command_MF_UL_ALLRead, Qt::LeftButton);
    workbench.serialDebug = true;
    QTest::mouseClick(form.Command_Halt, Qt::LeftButton);
    workbench.serialDebug = false;
    // The editor as it looks while the user types in hex.
    form.Text_WR_DATA_HEX[0]->clear();
    QTest::keyClicks(form.Text_WR_DATA_HEX[0], QStringLiteral("4f"));
    form.Combo_MF_UL_Page_Write->setCurrentIndex(2);

    bool ok = true;
    const struct {
        const char* suffix;
        QSize size;
    } shots[] = {
        {"design", {TwipsToPixelsX(&form, 11475), TwipsToPixelsY(&form, 8670)}},
        {"large", {1260, 900}},
    };
    for (const auto& shot : shots) {
        form.resize(shot.size);
        QApplication::processEvents();
        const QString path = prefix + QLatin1Char('-') + QLatin1String(shot.suffix) + ".png";
        ok = form.grab().save(path) && ok;
        std::printf("%s\n", path.toLocal8Bit().constData());
    }
    std::printf("form font: %s %.2f\n", QFontInfo(form.font()).family().toLocal8Bit().constData(),
                QFontInfo(form.font()).pointSizeF());
    std::printf("log font: %s\n",
                QFontInfo(form.Text_Log->font()).family().toLocal8Bit().constData());
    form.close();

    // The window as the program shows it: maximised in the main window's
    // workspace, with the Log menu.
    SimDevice mainDevice(SimDevice::Options{SimDevice::Clock::Virtual, false, 0});
    mainDevice.Board().PlaceCard(
        sim::MakeCard(sim::CardKind::Ultralight, {0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
    QtMessageBoxes messages;
    MainWindowRig rig(mainDevice, &messages);
    ChildWindowFactories factories;
    factories.ultraLight = FactoryOf<Form_MifareUltraLight>();
    MDIForm_main& window = rig.Create(std::move(factories));
    rig.Open();
    auto* shown = rig.Show<Form_MifareUltraLight>(MDIForm_main::UltraLightWindow);
    window.resize(1100, 800);
    window.show();
    window.mnu_LogSerialDebug->setChecked(true);
    QTest::mouseClick(shown->Command_ActiveCard, Qt::LeftButton);
    window.mnu_LogSerialDebug->setChecked(false);
    QTest::mouseClick(shown->Command_MF_UL_Read, Qt::LeftButton);
    QApplication::processEvents();
    const QString mainPath = prefix + QStringLiteral("-main.png");
    ok = window.grab().save(mainPath) && ok;
    std::printf("%s\n", mainPath.toLocal8Bit().constData());
    return ok ? 0 : 1;
}

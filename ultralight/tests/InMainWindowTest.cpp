// The window inside the real main window: its Log menu reaches the log, and
// switching to another window ends serial debugging.
#include "shell/MDIForm_main.h"
#include "shell/MessageBoxes.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/ModalBoxAnswer.h"
#include "tests/support/ScriptedDevice.h"
#include "ultralight/Form_MifareUltraLight.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

ByteBuffer Ack()
{
    return {0xA5, 0x00, 0x00};
}

TEST(UltralightInMainWindow, LogMenuAndWindowSwitch)
{
    ScriptedDevice device;
    MainWindowRig rig(device);
    ChildWindowFactories factories;
    factories.ultraLight = FactoryOf<Form_MifareUltraLight>();
    factories.showCards = BlankWindow();
    MDIForm_main& window = rig.Create(std::move(factories));
    ASSERT_TRUE(rig.Open());

    device.QueueAnswer(Ack());
    auto* form = rig.Show<Form_MifareUltraLight>(MDIForm_main::UltraLightWindow);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(window.windowTitle(), "Orvanta - Mifare Ultra Light");
    EXPECT_EQ(device.Writes().back(), (ByteBuffer{0xA5, 0xF1, 0x00}));

    window.mnu_LogSerialDebug->trigger();
    ASSERT_TRUE(window.mnu_LogSerialDebug->isChecked());
    device.QueueAnswer(Ack());
    QTest::mouseClick(form->Command_Halt, Qt::LeftButton);
    EXPECT_EQ(form->Text_Log->toPlainText(),
              "HALT (Serial Debug Snd[ 3]:A5 50 00  Rcv[ 3]: A5 00 00 )   <- OK: \n");

    window.mnu_LogClear->trigger();
    EXPECT_TRUE(form->Text_Log->toPlainText().isEmpty());

    window.ShowChildWindow(MDIForm_main::ShowCardsWindow);
    EXPECT_FALSE(window.mnu_LogSerialDebug->isChecked());
    // Nothing is left registered: a later exchange with the flag set must
    // not reach the destroyed window (AddressSanitizer would report it).
    window.mnu_LogSerialDebug->trigger();
    device.QueueAnswer(Ack());
    EXPECT_EQ(rig.reader.HaltCard(), 0);
}

// The lock and OTP writes behind the program's own warning box: nothing goes
// to the reader unless OK is chosen, and Enter alone does not choose it.
TEST(UltralightInMainWindow, LockAndOtpWritesWaitForOkInTheRealWarningBox)
{
    ScriptedDevice device;
    QtMessageBoxes messages;
    MainWindowRig rig(device, &messages);
    ChildWindowFactories factories;
    factories.ultraLight = FactoryOf<Form_MifareUltraLight>();
    rig.Create(std::move(factories));
    rig.Open();
    device.QueueAnswer(Ack());
    auto* form = rig.Show<Form_MifareUltraLight>(MDIForm_main::UltraLightWindow);
    ASSERT_NE(form, nullptr);

    const struct {
        int page;
        const char* question;
        Qt::Key key; // pressed in the box; Key_unknown: OK clicked
    } cases[] = {
        {2, "Do you really want to write the LOCK bytes?", Qt::Key_Escape},
        {3, "Do you really want to write the OPT?", Qt::Key_Escape},
        {2, "Do you really want to write the LOCK bytes?", Qt::Key_Return},
        {3, "Do you really want to write the OPT?", Qt::Key_Return},
        {2, "Do you really want to write the LOCK bytes?", Qt::Key_unknown},
        {3, "Do you really want to write the OPT?", Qt::Key_unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        SCOPED_TRACE(c.key);
        form->Combo_MF_UL_Page_Write->setCurrentIndex(c.page);
        for (QLineEdit* hex : form->Text_WR_DATA_HEX)
            hex->setText(QStringLiteral("0F"));
        device.ClearRecords();
        device.QueueAnswer(Ack());
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        ModalBoxAnswer answer([&](QMessageBox& box) {
            text = box.text();
            icon = box.icon();
            if (c.key == Qt::Key_unknown)
                box.button(QMessageBox::Ok)->click();
            else
                QTest::keyClick(&box, c.key);
        });
        QTest::mouseClick(form->Command_MF_UL_Write, Qt::LeftButton);

        ASSERT_TRUE(answer.Seen());
        EXPECT_FALSE(answer.LeftOpen());
        EXPECT_EQ(text, c.question);
        EXPECT_EQ(icon, QMessageBox::Warning);
        const auto calls = device.CallNames();
        const bool wrote = std::find(calls.begin(), calls.end(), "FT_Write") != calls.end();
        EXPECT_EQ(wrote, c.key == Qt::Key_unknown);
        if (wrote) {
            EXPECT_EQ(device.Writes().front().at(1), 0xA0);
            EXPECT_EQ(device.Writes().front().at(3), c.page);
        }
    }
}

} // namespace

// The window inside the real main window: its Log menu reaches the log, and
// switching to another window ends serial debugging.
#include "FakeWorkbench.h"
#include "Form_MifareUltraLight.h"
#include "MDIForm_main.h"
#include "ReaderCommands.h"
#include "ScriptedDevice.h"
#include "UsbLink.h"

#include <QAction>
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
    UsbLink link(device);
    ReaderCommands reader(link);
    ScriptedMessageBoxes messages;
    ChildWindowFactories factories;
    factories.ultraLight = [](Workbench& w, QWidget* parent) -> QWidget* {
        return new Form_MifareUltraLight(w, parent);
    };
    factories.showCards = [](Workbench&, QWidget* parent) -> QWidget* { return new QWidget(parent); };
    MDIForm_main window(link, reader, messages, std::move(factories));
    window.OpenInterface();
    ASSERT_TRUE(window.IsLinkOpen());

    device.QueueAnswer(Ack());
    window.ShowChildWindow(MDIForm_main::UltraLightWindow);
    auto* form = qobject_cast<Form_MifareUltraLight*>(window.ShownChildWindow());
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
    EXPECT_EQ(reader.HaltCard(), 0);
}

} // namespace

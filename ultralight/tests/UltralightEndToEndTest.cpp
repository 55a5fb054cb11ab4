// The Ultralight window against orvanta-reader-sim on a pseudo-terminal,
// through the serial-port device: from the click to the serial bytes and back.
#include "link/ByteText.h"
#include "link/SerialPortDevice.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/ReaderSimProcess.h"
#include "ultralight/Form_MifareUltraLight.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QString LogText(const Form_MifareUltraLight& form)
{
    return form.Text_Log->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

TEST(UltralightEndToEnd, ActivateReadAllWritePageFourAndReadItBack)
{
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start({"--card", "ul:04A1B2C3D4E5F6"}));

    SerialPortDevice device(QString::fromStdString(board.PtyPath()));
    FakeWorkbench bench(device);
    ASSERT_TRUE(bench.OpenLink());

    Form_MifareUltraLight form(bench, nullptr);
    form.show();
    std::vector<std::string> reply;
    ASSERT_TRUE(board.Command("lcd", &reply));
    EXPECT_NE(std::find(reply.begin(), reply.end(), "mode card commands"), reply.end());

    QTest::mouseClick(form.Command_ActiveCard, Qt::LeftButton);
    EXPECT_EQ(form.Text_Card_Type->text(), "Philips Mifare Ultra Light");
    EXPECT_EQ(form.Text_Card_UID->text(), " 04 A1 B2 C3 D4 E5 F6 ");
    EXPECT_EQ(form.Text_Card_ATQA->text(), "44 00 ");
    EXPECT_EQ(form.Text_Card_SAK->text(), "0");

    QTest::mouseClick(form.Command_MF_UL_ALLRead, Qt::LeftButton);

    form.Combo_MF_UL_Page_Write->setCurrentIndex(4);
    form.Text_MF_UL_Write_ASCII->clear();
    QTest::keyClicks(form.Text_MF_UL_Write_ASCII, QStringLiteral("Orva"));
    QTest::mouseClick(form.Command_MF_UL_Write, Qt::LeftButton);

    form.Combo_MF_UL_Page_Read->setCurrentIndex(4);
    QTest::mouseClick(form.Command_MF_UL_Read, Qt::LeftButton);

    const std::uint8_t bcc0 = 0x88 ^ 0x04 ^ 0xA1 ^ 0xB2;
    const std::uint8_t bcc1 = 0xC3 ^ 0xD4 ^ 0xE5 ^ 0xF6;
    const std::array<std::uint8_t, 16> serialPages{0x04, 0xA1, 0xB2, bcc0, 0xC3, 0xD4, 0xE5, 0xF6,
                                                   bcc1, 0x48, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    const QString zeros = QStringLiteral("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ");
    EXPECT_EQ(LogText(form),
              "Activate Card (REQA-AC-SEL)  <- Card with UID: 04 A1 B2 C3 D4 E5 F6  activated\r\n"
              "\r\n"
              "Read Page 0 to 3         <- Data: "
                  + BytesToHex(serialPages, 16, true) + "   " + BytesToAscii(serialPages, 16, false)
                  + "\r\n" + "Read Page 4 to 7         <- Data: " + zeros
                  + "   ................\r\n" + "Read Page 8 to 11        <- Data: " + zeros
                  + "   ................\r\n" + "Read Page 12 to 15       <- Data: " + zeros
                  + "   ................\r\n"
                  + "Write Page 4(Data: 0x4F 72 76 61   ASCII: Orva)  <- OK: \r\n"
                  + "Read Page 4 to 7         <- Data: 4F 72 76 61 00 00 00 00 00 00 00 00 00 00 "
                    "00 00    Orva............\r\n");

    form.close();
    EXPECT_EQ(board.Stop(), 0);
}

} // namespace

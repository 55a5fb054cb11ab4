// "Read" and "Read All": captions, data lines, wire bytes, typed page text.
#include "ultralight/tests/UltralightFixture.h"

#include "ultralight/UltralightText.h"

#include <QComboBox>
#include <QLineEdit>
#include <numeric>

namespace {

ByteBuffer ReadAnswer(std::uint8_t first)
{
    ByteBuffer frame{0xA5, 0x00, 16};
    for (int i = 0; i < 16; ++i)
        frame.push_back(static_cast<std::uint8_t>(first + i));
    return frame;
}

TEST_F(UltralightTest, ReadSendsTheChosenPageAndLogsCaptionAndData)
{
    for (int page = 0; page < UltralightPageCount; ++page) {
        form->Text_Log->clear();
        device.ClearRecords();
        form->Combo_MF_UL_Page_Read->setCurrentIndex(page);
        device.QueueAnswer(ReadAnswer(0x40));
        Click(form->Command_MF_UL_Read);
        EXPECT_EQ(device.Writes(),
                  (std::vector<ByteBuffer>{{0xA5, 0x30, 0x01, static_cast<std::uint8_t>(page)}}));
        EXPECT_EQ(LogText(), PageReadCaption(page)
                                 + "  <- Data: 40 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F "
                                   "   @ABCDEFGHIJKLMNO\r\n");
    }
}

TEST_F(UltralightTest, ReadLineOfTheOverviewExample)
{
    form->Combo_MF_UL_Page_Read->setCurrentIndex(4);
    device.QueueAnswer(
        AnswerFrame(0, {0x48, 0x65, 0x6C, 0x6C, 0x6F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    Click(form->Command_MF_UL_Read);
    const QString line = "Read Page 4 to 7         <- Data: 48 65 6C 6C 6F 00 00 00 00 00 00 00 00 "
                         "00 00 00    Hello...........";
    EXPECT_EQ(line.size(), 101);
    EXPECT_EQ(LogText(), line + "\r\n");
}

TEST_F(UltralightTest, ReadShowsBytesBelow32AsDotsAndTheRestAsCharacters)
{
    form->Combo_MF_UL_Page_Read->setCurrentIndex(13);
    device.QueueAnswer(AnswerFrame(0, {0x00, 0x1F, 0x20, 0x21, 0x7E, 0x7F, 0xE9, 0xFF, 0x0A, 0x0D,
                                       0x41, 0x61, 0x30, 0x39, 0x2E, 0x80}));
    Click(form->Command_MF_UL_Read);
    const QString expected = QStringLiteral("Read Page 13 to 15; 0    <- Data: "
                                            "00 1F 20 21 7E 7F E9 FF 0A 0D 41 61 30 39 2E 80    ")
                             + QStringLiteral("..") + QStringLiteral(" !~") + QChar(0x7F)
                             + QChar(0xE9) + QChar(0xFF) + QStringLiteral("..Aa09.") + QChar(0x80)
                             + QStringLiteral("\r\n");
    EXPECT_EQ(LogText(), expected);
}

TEST_F(UltralightTest, AFailedReadLogsItsErrorAndTouchesNoField)
{
    SetFields({"t", "u", "a", "s"});
    form->Combo_MF_UL_Page_Read->setCurrentIndex(7);
    device.QueueAnswer(AnswerFrame(0x01));
    Click(form->Command_MF_UL_Read);
    EXPECT_EQ(LogText(), "Read Page 7 to 10        <- Error: 0x1 No Card present\r\n");
    EXPECT_EQ(Fields(), (CardFields{"t", "u", "a", "s"}));
    EXPECT_EQ(form->SavedAtqaBytes(), (std::array<std::uint8_t, 2>{}));
}

TEST_F(UltralightTest, ReadAllWithoutACardWritesAnEmptyLineAndFourErrorLines)
{
    Click(form->Command_MF_UL_ALLRead); // nobody answers
    EXPECT_EQ(LogText().toStdString(),
              "\r\n"
              "Read Page 0 to 3         <- Error: 0xF00 Incorrect Serial Frame\r\n"
              "Read Page 4 to 7         <- Error: 0xF00 Incorrect Serial Frame\r\n"
              "Read Page 8 to 11        <- Error: 0xF00 Incorrect Serial Frame\r\n"
              "Read Page 12 to 15       <- Error: 0xF00 Incorrect Serial Frame\r\n");
    EXPECT_EQ(device.Writes(), (std::vector<ByteBuffer>{{0xA5, 0x30, 0x01, 0x00},
                                                        {0xA5, 0x30, 0x01, 0x04},
                                                        {0xA5, 0x30, 0x01, 0x08},
                                                        {0xA5, 0x30, 0x01, 0x0C}}));
}

TEST_F(UltralightTest, ReadAllGoesOnAfterAFailureAndEndsAnOpenLine)
{
    form->AppendLog(QStringLiteral("typed by the user"));
    device.QueueAnswer(ReadAnswer(0x30));
    device.QueueAnswer(AnswerFrame(0x0B));
    device.QueueAnswer(ReadAnswer(0x50));
    device.QueueAnswer(ReadAnswer(0x60));
    Click(form->Command_MF_UL_ALLRead);
    EXPECT_EQ(LogText().toStdString(),
              "typed by the user\r\n"
              "Read Page 0 to 3         <- Data: 30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F "
              "   0123456789:;<=>?\r\n"
              "Read Page 4 to 7         <- Error: 0xB No Card present\r\n"
              "Read Page 8 to 11        <- Data: 50 51 52 53 54 55 56 57 58 59 5A 5B 5C 5D 5E 5F "
              "   PQRSTUVWXYZ[\\]^_\r\n"
              "Read Page 12 to 15       <- Data: 60 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F "
              "   `abcdefghijklmno\r\n");
}

TEST_F(UltralightTest, ReadWithTypedPageText)
{
    const struct {
        const char* text;
        std::optional<std::uint8_t> page;
    } cases[] = {
        {"9", 9},
        {"15", 15},
        {"page 13 (data)", 13},
        {"Page 2 (Internal/Lock)", 2},
        {"16", std::nullopt},
        {"-3", std::nullopt},
        {"Page", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        form->Text_Log->clear();
        device.ClearRecords();
        form->Combo_MF_UL_Page_Read->setCurrentIndex(4);
        form->Combo_MF_UL_Page_Read->lineEdit()->clear();
        QTest::keyClicks(form->Combo_MF_UL_Page_Read->lineEdit(), QString::fromLatin1(c.text));
        ASSERT_EQ(form->Combo_MF_UL_Page_Read->currentText(), QString::fromLatin1(c.text));
        device.QueueAnswer(ReadAnswer(0));
        Click(form->Command_MF_UL_Read);
        if (c.page) {
            EXPECT_EQ(device.Writes(), (std::vector<ByteBuffer>{{0xA5, 0x30, 0x01, *c.page}}))
                << c.text;
            EXPECT_TRUE(LogText().startsWith(PageReadCaption(*c.page))) << c.text;
        } else {
            EXPECT_TRUE(device.Writes().empty()) << c.text;
            EXPECT_TRUE(LogText().isEmpty()) << c.text;
        }
    }
}

} // namespace

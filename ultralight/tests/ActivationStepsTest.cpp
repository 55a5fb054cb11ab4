// The activation buttons: log lines, card fields, saved state and wire bytes.
#include "ultralight/tests/UltralightFixture.h"

#include "link/CardType.h"

namespace {

using Form = Form_MifareUltraLight;

const CardFields Marked{"type", "uid", "atqa", "sak"};
const CardFields Cleared{"", "", "", ""};

struct StepCase {
    const char* name;
    QPushButton* Form::*button;
    ByteBuffer answer;
    ByteBuffer request;
    const char* log;
    CardFields fields; // starting from Marked
};

class ActivationStepTest : public UltralightTest {
protected:
    // Each case on a fresh window, so saved state is all zero.
    void Run(const StepCase& c)
    {
        SCOPED_TRACE(c.name);
        form->close();
        device.QueueAnswer(AnswerFrame(0));
        OpenWindow();
        SetFields(Marked);
        device.ClearRecords();
        device.QueueAnswer(c.answer);
        Click((*form).*c.button);
        EXPECT_EQ(device.Writes(), std::vector<ByteBuffer>{c.request});
        EXPECT_EQ(LogText().toStdString(), c.log);
        EXPECT_EQ(Fields(), c.fields);
    }
};

TEST_F(ActivationStepTest, EachStepOnSuccess)
{
    const StepCase cases[] = {
        {"HF Reset",
         &Form::Command_HFReset,
         AnswerFrame(0),
         {0xA5, 0x20, 0x00},
         "RF RESET\r\n",
         Cleared},
        {"HF Reset 2",
         &Form::Command_HFReset2,
         AnswerFrame(0),
         {0xA5, 0x20, 0x00},
         "RF RESET\r\n",
         Cleared},
        {"REQA",
         &Form::Command_REQA,
         AnswerFrame(0, {0x44, 0x00}),
         {0xA5, 0x26, 0x00},
         "ATQA  <- ATQA: 44 00 \r\n",
         {"", "", "44 00 ", ""}},
        {"WUPA",
         &Form::Command_WUPA,
         AnswerFrame(0, {0x04, 0x00}),
         {0xA5, 0x52, 0x00},
         "WUPA  <- ATQA: 04 00 \r\n",
         {"", "", "04 00 ", ""}},
        {"Anticollision 1",
         &Form::Command_Anticollision1,
         AnswerFrame(0, {0x88, 0x04, 0xA1, 0xB2}),
         {0xA5, 0x93, 0x00},
         "Anticollision 1  <- UID: 88 04 A1 B2 \r\n",
         {"type", "uid 88 04 A1 B2 ", "atqa", "sak"}},
        {"Anticollision 2",
         &Form::Command_Anticollision2,
         AnswerFrame(0, {0xC3, 0xD4, 0xE5, 0xF6}),
         {0xA5, 0x95, 0x00},
         "Anticollision 2  <- UID: C3 D4 E5 F6 \r\n",
         {"type", "uid C3 D4 E5 F6 ", "atqa", "sak"}},
        // SavedAtqa is 00 00 here, so no card type is recognised.
        {"Select 1",
         &Form::Command_Select1,
         AnswerFrame(0, {0x08}),
         {0xA5, 0x94, 0x04, 0x00, 0x00, 0x00, 0x00},
         "SELECT 1  <- SAK: 08 \r\n",
         {"Unknown IC Type", "uid", "atqa", "08 "}},
        {"Select 2 cascade",
         &Form::Command_Select2,
         AnswerFrame(0, {0x24}),
         {0xA5, 0x96, 0x04, 0x00, 0x00, 0x00, 0x00},
         "SELECT 2  <- SAK: 24 \r\n",
         {"UID is not complete", "uid", "atqa", "24 "}},
        {"Halt",
         &Form::Command_Halt,
         AnswerFrame(0),
         {0xA5, 0x50, 0x00},
         "HALT  <- OK: \r\n",
         Marked},
        {"Activate Card",
         &Form::Command_ActiveCard,
         AnswerFrame(0, {0x44, 0x00, 0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x00, 0x07, 0x00}),
         {0xA5, 0x40, 0x00},
         "Activate Card (REQA-AC-SEL)  <- Card with UID: 04 A1 B2 C3 D4 E5 F6  activated\r\n",
         {"Philips Mifare Ultra Light", " 04 A1 B2 C3 D4 E5 F6 ", "44 00 ", "0"}},
        {"Activate Card, 4-byte UID, SAK 0x18",
         &Form::Command_ActiveCard,
         AnswerFrame(0, {0x02, 0x00, 0xDE, 0xAD, 0xBE, 0xEF, 0x11, 0x22, 0x33, 0x44, 0x04, 0x18}),
         {0xA5, 0x40, 0x00},
         "Activate Card (REQA-AC-SEL)  <- Card with UID: DE AD BE EF  activated\r\n",
         {"Philips Mifare 4K", " DE AD BE EF ", "02 00 ", "24"}},
        // The answer carries 8 UID bytes; a longer length shows those 8.
        {"Activate Card, UID length above 8",
         &Form::Command_ActiveCard,
         AnswerFrame(0, {0x44, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0xFF, 0x00}),
         {0xA5, 0x40, 0x00},
         "Activate Card (REQA-AC-SEL)  <- Card with UID: 01 02 03 04 05 06 07 08  activated\r\n",
         {"Philips Mifare Ultra Light", " 01 02 03 04 05 06 07 08 ", "44 00 ", "0"}},
        {"Activate Card, UID length 0",
         &Form::Command_ActiveCard,
         AnswerFrame(0, {0x44, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x00, 0x00}),
         {0xA5, 0x40, 0x00},
         "Activate Card (REQA-AC-SEL)  <- Card with UID:  activated\r\n",
         {"Philips Mifare Ultra Light", " ", "44 00 ", "0"}},
    };
    for (const StepCase& c : cases)
        Run(c);
}

TEST_F(ActivationStepTest, EachStepOnFailure)
{
    const StepCase cases[] = {
        {"HF Reset",
         &Form::Command_HFReset,
         AnswerFrame(0x0B),
         {0xA5, 0x20, 0x00},
         "RF RESET\r\n  <- Error: 0xB No Card present\r\n",
         Cleared},
        {"HF Reset 2, no answer",
         &Form::Command_HFReset2,
         {},
         {0xA5, 0x20, 0x00},
         "RF RESET\r\n  <- Error: 0xF00 Incorrect Serial Frame\r\n",
         Cleared},
        {"REQA",
         &Form::Command_REQA,
         AnswerFrame(0x01),
         {0xA5, 0x26, 0x00},
         "ATQA  <- Error: 0x1 No Card present\r\n",
         Cleared},
        {"WUPA",
         &Form::Command_WUPA,
         AnswerFrame(0x02),
         {0xA5, 0x52, 0x00},
         "WUPA  <- Error: 0x2\r\n",
         Cleared},
        {"Anticollision 1",
         &Form::Command_Anticollision1,
         AnswerFrame(0x01),
         {0xA5, 0x93, 0x00},
         "Anticollision 1  <- Error: 0x1 No Card present\r\n",
         Cleared},
        {"Anticollision 2, short answer",
         &Form::Command_Anticollision2,
         {0xA5, 0x00, 0x04, 0x01},
         {0xA5, 0x95, 0x00},
         "Anticollision 2  <- Error: 0xF00 Incorrect Serial Frame\r\n",
         Cleared},
        {"Select 1",
         &Form::Command_Select1,
         AnswerFrame(0x0B),
         {0xA5, 0x94, 0x04, 0x00, 0x00, 0x00, 0x00},
         "SELECT 1  <- Error: 0xB No Card present\r\n",
         Cleared},
        {"Select 2",
         &Form::Command_Select2,
         AnswerFrame(0x7E),
         {0xA5, 0x96, 0x04, 0x00, 0x00, 0x00, 0x00},
         "SELECT 2  <- Error: 0x7E\r\n",
         Cleared},
        {"Halt",
         &Form::Command_Halt,
         AnswerFrame(0x01),
         {0xA5, 0x50, 0x00},
         "HALT  <- Error: 0x1 No Card present\r\n",
         Cleared},
        {"Activate Card",
         &Form::Command_ActiveCard,
         AnswerFrame(0x01),
         {0xA5, 0x40, 0x00},
         "Activate Card (REQA-AC-SEL)  <- Error: 0x1 No Card present\r\n",
         Cleared},
    };
    for (const StepCase& c : cases)
        Run(c);
}

TEST_F(ActivationStepTest, AFailingUsbTransferLogsUsbCommunication)
{
    for (QPushButton* Form::*button :
         {&Form::Command_REQA, &Form::Command_Select1, &Form::Command_ActiveCard}) {
        form->Text_Log->clear();
        device.FailCall("FT_Write", FtIoError);
        Click((*form).*button);
        EXPECT_TRUE(LogText().endsWith("  <- Error: 0x1F00 USB Communication\r\n"))
            << LogText().toStdString();
    }
}

TEST_F(ActivationStepTest, WorkedExampleByteForByte)
{
    const struct {
        QPushButton* Form::*button;
        ByteBuffer answer;
        CardFields after;
    } steps[] = {
        {&Form::Command_HFReset, AnswerFrame(0), Cleared},
        {&Form::Command_REQA, AnswerFrame(0, {0x44, 0x00}), {"", "", "44 00 ", ""}},
        {&Form::Command_Anticollision1,
         AnswerFrame(0, {0x88, 0x04, 0xA1, 0xB2}),
         {"", " 88 04 A1 B2 ", "44 00 ", ""}},
        {&Form::Command_Select1,
         AnswerFrame(0, {0x04}),
         {"UID is not complete", " 88 04 A1 B2 ", "44 00 ", "04 "}},
        {&Form::Command_Anticollision2,
         AnswerFrame(0, {0xC3, 0xD4, 0xE5, 0xF6}),
         {"UID is not complete", " 88 04 A1 B2  C3 D4 E5 F6 ", "44 00 ", "04 "}},
        {&Form::Command_Select2,
         AnswerFrame(0, {0x00}),
         {"Philips Mifare Ultra Light", " 88 04 A1 B2  C3 D4 E5 F6 ", "44 00 ", "00 "}},
    };
    for (const auto& s : steps) {
        device.QueueAnswer(s.answer);
        Click((*form).*s.button);
        EXPECT_EQ(Fields(), s.after);
    }
    EXPECT_EQ(LogText().toStdString(), "RF RESET\r\n"
                                       "ATQA  <- ATQA: 44 00 \r\n"
                                       "Anticollision 1  <- UID: 88 04 A1 B2 \r\n"
                                       "SELECT 1  <- SAK: 04 \r\n"
                                       "Anticollision 2  <- UID: C3 D4 E5 F6 \r\n"
                                       "SELECT 2  <- SAK: 00 \r\n");
    EXPECT_EQ(device.Writes(),
              (std::vector<ByteBuffer>{{0xA5, 0x20, 0x00},
                                       {0xA5, 0x26, 0x00},
                                       {0xA5, 0x93, 0x00},
                                       {0xA5, 0x94, 0x04, 0x88, 0x04, 0xA1, 0xB2},
                                       {0xA5, 0x95, 0x00},
                                       {0xA5, 0x96, 0x04, 0xC3, 0xD4, 0xE5, 0xF6}}));
    EXPECT_EQ(form->SavedAtqaBytes(), (std::array<std::uint8_t, 2>{0x44, 0x00}));
    EXPECT_EQ(form->SavedUidPartBytes(), (std::array<std::uint8_t, 4>{0xC3, 0xD4, 0xE5, 0xF6}));
}

TEST_F(ActivationStepTest, SavedStateChangesOnlyAsTheStepsSay)
{
    using Atqa = std::array<std::uint8_t, 2>;
    using UidPart = std::array<std::uint8_t, 4>;

    device.QueueAnswer(AnswerFrame(0, {0x44, 0x00}));
    Click(form->Command_REQA);
    device.QueueAnswer(AnswerFrame(0, {0x11, 0x22, 0x33, 0x44}));
    Click(form->Command_Anticollision1);
    ASSERT_EQ(form->SavedAtqaBytes(), (Atqa{0x44, 0x00}));
    ASSERT_EQ(form->SavedUidPartBytes(), (UidPart{0x11, 0x22, 0x33, 0x44}));

    // RF reset, HALT, activation and failed anticollisions and selects keep both.
    device.QueueAnswer(AnswerFrame(0));
    Click(form->Command_HFReset);
    device.QueueAnswer(AnswerFrame(0));
    Click(form->Command_Halt);
    device.QueueAnswer(AnswerFrame(0, {0x04, 0x00, 9, 9, 9, 9, 0, 0, 0, 0, 0x04, 0x08}));
    Click(form->Command_ActiveCard);
    device.QueueAnswer(AnswerFrame(0x01));
    Click(form->Command_Anticollision2);
    device.QueueAnswer(AnswerFrame(0x01));
    Click(form->Command_Select1);
    EXPECT_EQ(form->SavedAtqaBytes(), (Atqa{0x44, 0x00}));
    EXPECT_EQ(form->SavedUidPartBytes(), (UidPart{0x11, 0x22, 0x33, 0x44}));

    // Select 2 after Anticollision 1: the level-1 bytes with code 0x96, and
    // the card type named from the last REQA, not from the activation.
    device.ClearRecords();
    device.QueueAnswer(AnswerFrame(0, {0x00}));
    Click(form->Command_Select2);
    EXPECT_EQ(device.Writes(),
              (std::vector<ByteBuffer>{{0xA5, 0x96, 0x04, 0x11, 0x22, 0x33, 0x44}}));
    EXPECT_EQ(form->Text_Card_Type->text(), "Philips Mifare Ultra Light");

    // A failed WUPA zeroes SavedAtqa; a select then names the type from zeros.
    device.QueueAnswer(AnswerFrame(0x01));
    Click(form->Command_WUPA);
    EXPECT_EQ(form->SavedAtqaBytes(), (Atqa{0x00, 0x00}));
    device.QueueAnswer(AnswerFrame(0, {0x00}));
    Click(form->Command_Select1);
    EXPECT_EQ(form->Text_Card_Type->text(), "Unknown IC Type");
}

TEST_F(ActivationStepTest, SakIsDecimalAfterActivationAndHexAfterSelect)
{
    device.QueueAnswer(AnswerFrame(0, {0x02, 0x00, 1, 2, 3, 4, 0, 0, 0, 0, 0x04, 0x18}));
    Click(form->Command_ActiveCard);
    EXPECT_EQ(form->Text_Card_SAK->text(), "24");
    device.QueueAnswer(AnswerFrame(0, {0x18}));
    Click(form->Command_Select1);
    EXPECT_EQ(form->Text_Card_SAK->text(), "18 ");
}

TEST_F(ActivationStepTest, SerialDebugTextStandsBetweenCaptionAndResult)
{
    workbench.serialDebug = true;
    device.QueueAnswer(AnswerFrame(0));
    Click(form->Command_HFReset);
    device.QueueAnswer(AnswerFrame(0, {0x44, 0x00}));
    Click(form->Command_REQA);
    device.QueueAnswer(AnswerFrame(0x01)); // status-only, after the timeout
    Click(form->Command_Anticollision1);
    EXPECT_EQ(LogText().toStdString(),
              "RF RESET\r\n"
              " (Serial Debug Snd[ 3]:A5 20 00  Rcv[ 3]: A5 00 00 ) "
              "ATQA (Serial Debug Snd[ 3]:A5 26 00  Rcv[ 5]: A5 00 02 44 00 )   <- ATQA: 44 00 \r\n"
              "Anticollision 1 (Serial Debug Snd[ 3]:A5 93 00  Rcv[ 3]: A5 01 00 ) "
              "  <- Error: 0x1 No Card present\r\n");

    workbench.serialDebug = false;
    form->Text_Log->clear();
    device.QueueAnswer(AnswerFrame(0));
    Click(form->Command_Halt);
    EXPECT_EQ(LogText(), "HALT  <- OK: \r\n");
}

} // namespace

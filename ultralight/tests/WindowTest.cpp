// The window as a whole: controls, opening, closing, resize and the log.
#include "ultralight/tests/UltralightFixture.h"

#include "shell/widgets/Twips.h"
#include "ultralight/UltralightText.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QScrollBar>
#include <QTextCursor>

namespace {

using Form = Form_MifareUltraLight;

TEST_F(UltralightTest, ControlsCarryTheirNamesAndCaptions)
{
    const struct {
        QPushButton* Form::*button;
        const char* name;
        const char* caption;
    } buttons[] = {
        {&Form::Command_HFReset, "Command_HFReset", "HF Reset"},
        {&Form::Command_REQA, "Command_REQA", "REQA"},
        {&Form::Command_WUPA, "Command_WUPA", "WUPA"},
        {&Form::Command_Anticollision1, "Command_Anticollision1", "Anticollision 1"},
        {&Form::Command_Select1, "Command_Select1", "Select 1"},
        {&Form::Command_Anticollision2, "Command_Anticollision2", "Anticollision 2"},
        {&Form::Command_Select2, "Command_Select2", "Select 2"},
        {&Form::Command_Halt, "Command_Halt", "Halt"},
        {&Form::Command_HFReset2, "Command_HFReset2", "HF Reset"},
        {&Form::Command_ActiveCard, "Command_ActiveCard", "Activate Card"},
        {&Form::Command_MF_UL_Read, "Command_MF_UL_Read", "Read"},
        {&Form::Command_MF_UL_ALLRead, "Command_MF_UL_ALLRead", "Read All"},
        {&Form::Command_MF_UL_Write, "Command_MF_UL_Write", "Write"},
    };
    for (const auto& b : buttons) {
        QPushButton* button = (*form).*b.button;
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->objectName().toStdString(), b.name);
        EXPECT_EQ(button->text().toStdString(), b.caption) << b.name;
        EXPECT_EQ(form->findChild<QPushButton*>(QLatin1String(b.name)), button);
    }

    const struct {
        QGroupBox* frame;
        const char* caption;
        std::vector<QWidget*> holds;
    } frames[] = {
        {form->Frame_Activation,
         "ISO/IEC14443-3  Card Activation",
         {form->Command_HFReset, form->Command_REQA, form->Command_Select2, form->Command_Halt}},
        {form->Frame_CardActivation,
         "Card Activation",
         {form->Command_HFReset2, form->Command_ActiveCard}},
        {form->Frame_Card,
         "Card",
         {form->Text_Card_Type, form->Text_Card_UID, form->Text_Card_ATQA, form->Text_Card_SAK}},
        {form->Frame_Read,
         "Ultra Light Read (16 Byte)",
         {form->Combo_MF_UL_Page_Read, form->Text1, form->Command_MF_UL_Read,
          form->Command_MF_UL_ALLRead}},
        {form->Frame_Write,
         "Ultra Light Write (4 Byte)",
         {form->Text_WR_DATA_HEX[0], form->Text_WR_DATA_HEX[3], form->Text_MF_UL_Write_ASCII,
          form->Combo_MF_UL_Page_Write, form->Command_MF_UL_Write}},
    };
    for (const auto& f : frames) {
        EXPECT_EQ(f.frame->title().toStdString(), f.caption);
        for (QWidget* w : f.holds)
            EXPECT_EQ(w->parentWidget(), f.frame) << w->objectName().toStdString();
    }
    for (const char* name : {"Text_Card_Type", "Text_Card_UID", "Text_Card_ATQA", "Text_Card_SAK",
                             "Combo_MF_UL_Page_Read", "Combo_MF_UL_Page_Write", "Text1",
                             "Text_MF_UL_Write_ASCII", "Text_Log"})
        EXPECT_NE(form->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;

    EXPECT_EQ(form->Text1->text(), "Page 0 .. 15");
    EXPECT_TRUE(form->Text1->isReadOnly());
}

TEST_F(UltralightTest, ActivationButtonsStandInTwoColumns)
{
    auto pos = [](QWidget* w) { return w->geometry().topLeft(); };
    const QPoint reset = pos(form->Command_HFReset);
    const QWidget* rows[][2] = {
        {form->Command_REQA, form->Command_WUPA},
        {form->Command_Anticollision1, form->Command_Select1},
        {form->Command_Anticollision2, form->Command_Select2},
    };
    int lastY = reset.y();
    for (const auto& row : rows) {
        const QPoint left = row[0]->geometry().topLeft();
        const QPoint right = row[1]->geometry().topLeft();
        EXPECT_EQ(left.x(), reset.x());
        EXPECT_EQ(left.y(), right.y());
        EXPECT_GT(right.x(), left.x() + row[0]->width() - 1);
        EXPECT_GT(left.y(), lastY);
        lastY = left.y();
    }
    EXPECT_EQ(pos(form->Command_Halt).x(), reset.x());
    EXPECT_GT(pos(form->Command_Halt).y(), lastY);
    // The top band lies above the log.
    for (QGroupBox* frame : {form->Frame_Activation, form->Frame_CardActivation, form->Frame_Card,
                             form->Frame_Read, form->Frame_Write})
        EXPECT_LE(frame->geometry().bottom(), form->Text_Log->y()) << frame->title().toStdString();
}

TEST_F(UltralightTest, EditorAndCardFieldsLookAsDesigned)
{
    const QColor menuGrey = QApplication::palette("QMenu").color(QPalette::Window);
    for (QLineEdit* field :
         {form->Text_Card_Type, form->Text_Card_UID, form->Text_Card_ATQA, form->Text_Card_SAK}) {
        EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_EQ(field->palette().color(QPalette::Base), menuGrey);
        EXPECT_FALSE(field->isReadOnly());
        EXPECT_TRUE(field->text().isEmpty());
    }
    for (QLineEdit* box : form->Text_WR_DATA_HEX) {
        EXPECT_EQ(box->maxLength(), 2);
        EXPECT_EQ(box->text(), "00");
        EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    EXPECT_EQ(form->Text_MF_UL_Write_ASCII->maxLength(), 4);
    EXPECT_TRUE(form->Text_MF_UL_Write_ASCII->text().isEmpty());
    EXPECT_EQ(form->Text_MF_UL_Write_ASCII->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    for (QComboBox* list : {form->Combo_MF_UL_Page_Read, form->Combo_MF_UL_Page_Write})
        EXPECT_TRUE(list->isEditable());
}

TEST_F(UltralightTest, LogSitsAtItsCornerInCourierNewWithBothScrollBars)
{
    QPlainTextEdit* log = form->Text_Log;
    EXPECT_EQ(log->pos(),
              QPoint(TwipsToPixelsX(form.get(), 120), TwipsToPixelsY(form.get(), 3360)));
    EXPECT_EQ(log->font().family(), "Courier New");
    EXPECT_DOUBLE_EQ(log->font().pointSizeF(), 8.25);
    EXPECT_EQ(log->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(log->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(log->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_FALSE(log->isReadOnly());
}

TEST_F(UltralightTest, ResizeKeepsTheLogMarginsAndNeverGoesNegative)
{
    const int marginX = TwipsToPixelsX(form.get(), 490);
    const int marginY = TwipsToPixelsY(form.get(), 3600);
    const QPoint corner = form->Text_Log->pos();
    const struct {
        int width, height;
        QSize log;
    } cases[] = {
        {1000, 800, {1000 - marginX, 800 - marginY}},
        {1280, 1000, {1280 - marginX, 1000 - marginY}},
        {marginX, marginY, {0, 0}},
        {marginX - 5, marginY + 7, {0, 7}},
        {marginX + 9, marginY - 1, {9, 0}},
        {10, 10, {0, 0}},
    };
    for (const auto& c : cases) {
        form->resize(c.width, c.height);
        EXPECT_EQ(form->Text_Log->size(), c.log) << c.width << "x" << c.height;
        EXPECT_EQ(form->Text_Log->pos(), corner);
    }
}

TEST_F(UltralightTest, OpeningSetsCaptionListsAndWrite)
{
    EXPECT_EQ(workbench.caption, "Orvanta - Mifare Ultra Light");
    EXPECT_TRUE(form->Text_Log->toPlainText().isEmpty());
    for (QComboBox* list : {form->Combo_MF_UL_Page_Read, form->Combo_MF_UL_Page_Write}) {
        ASSERT_EQ(list->count(), UltralightPageCount);
        for (int i = 0; i < UltralightPageCount; ++i)
            EXPECT_EQ(list->itemText(i), PageListEntries().at(i));
    }
    EXPECT_EQ(form->Combo_MF_UL_Page_Read->currentIndex(), 0);
    EXPECT_EQ(form->Combo_MF_UL_Page_Read->currentText(), "Page 0 (Serial Number)");
    EXPECT_EQ(form->Combo_MF_UL_Page_Write->currentIndex(), 4);
    EXPECT_EQ(form->Combo_MF_UL_Page_Write->currentText(), "Page 4 (Data)");
    EXPECT_TRUE(form->Command_MF_UL_Write->isEnabled());
    EXPECT_EQ(form->SavedAtqaBytes(), (std::array<std::uint8_t, 2>{}));
    EXPECT_EQ(form->SavedUidPartBytes(), (std::array<std::uint8_t, 4>{}));
}

TEST_F(UltralightTest, OpeningWithTheLinkOpenSendsTheCardModeCodeOnce)
{
    form->close();
    form.reset();
    device.ClearRecords();
    device.QueueAnswer(AnswerFrame(0x00));
    OpenWindow();
    EXPECT_EQ(device.Writes(), (std::vector<ByteBuffer>{{0xA5, 0xF1, 0x00}}));
    EXPECT_TRUE(form->Text_Log->toPlainText().isEmpty());
}

TEST_F(UltralightTest, OpeningWithTheLinkClosedSendsNothingNorLaterOnOpen)
{
    form->close();
    form.reset();
    ASSERT_TRUE(workbench.CloseLink());
    device.ClearRecords();
    OpenWindow();
    EXPECT_TRUE(device.Calls().empty());
    EXPECT_TRUE(form->Text_Log->toPlainText().isEmpty());

    ASSERT_TRUE(workbench.OpenLink());
    EXPECT_TRUE(device.Writes().empty());
}

TEST_F(UltralightTest, OperationsOnAClosedLinkLogUsbCommunication)
{
    ASSERT_TRUE(workbench.CloseLink());
    Click(form->Command_Halt);
    EXPECT_EQ(LogText(), "HALT  <- Error: 0x1F00 USB Communication\r\n");
}

TEST_F(UltralightTest, TheWindowIsTheLogSinkWhileItIsOpen)
{
    EXPECT_EQ(workbench.logSink, form.get());
    form->AppendLog(QStringLiteral("text"));
    // The main window's Log menu "Clear".
    workbench.logSink->ClearLog();
    EXPECT_TRUE(form->Text_Log->toPlainText().isEmpty());
    form->AppendLog(QStringLiteral("after"));
    EXPECT_EQ(LogText(), "after");
}

TEST_F(UltralightTest, ClosingClearsSerialDebugWhateverItsStateAndUnregistersTheLog)
{
    form->close();
    form.reset();
    for (bool debugOn : {true, false}) {
        OpenWindow();
        workbench.serialDebug = debugOn;
        const int callsBefore = workbench.clearSerialDebugCalls;
        EXPECT_EQ(workbench.logSink, form.get());
        form->close();
        EXPECT_FALSE(workbench.serialDebug);
        EXPECT_EQ(workbench.clearSerialDebugCalls, callsBefore + 1);
        EXPECT_EQ(workbench.logSink, nullptr);
        form.reset();
        EXPECT_EQ(workbench.logSink, nullptr);
    }
}

TEST_F(UltralightTest, AppendLogInsertsAtTheCaretReplacingTheSelection)
{
    form->AppendLog(QStringLiteral("ABCDEF"));
    QTextCursor caret = form->Text_Log->textCursor();
    caret.setPosition(2);
    caret.setPosition(4, QTextCursor::KeepAnchor); // "CD" selected
    form->Text_Log->setTextCursor(caret);

    form->AppendLog(QStringLiteral("xy"));
    EXPECT_EQ(LogText(), "ABxyEF");
    form->AppendLog(QStringLiteral("z"));
    EXPECT_EQ(LogText(), "ABxyzEF");

    // A click into the middle of the log moves the point of insertion there.
    form->Text_Log->clear();
    form->AppendLog(QStringLiteral("first line\r\nsecond line\r\n"));
    caret = form->Text_Log->textCursor();
    caret.setPosition(5);
    form->Text_Log->setTextCursor(caret);
    Click(form->Command_Halt); // no answer: the frame error line
    EXPECT_EQ(LogText(),
              "firstHALT  <- Error: 0xF00 Incorrect Serial Frame\r\n line\r\nsecond line\r\n");
}

TEST_F(UltralightTest, ErrorLinesFollowTheirCaption)
{
    const struct {
        ByteBuffer answer;
        const char* line;
    } cases[] = {
        {AnswerFrame(0x01), "HALT  <- Error: 0x1 No Card present\r\n"},
        {AnswerFrame(0x0B), "HALT  <- Error: 0xB No Card present\r\n"},
        {AnswerFrame(0x02), "HALT  <- Error: 0x2\r\n"},
        {AnswerFrame(0xC4), "HALT  <- Error: 0xC4\r\n"},
        {{}, "HALT  <- Error: 0xF00 Incorrect Serial Frame\r\n"},
        {{0x5A, 0x00, 0x00}, "HALT  <- Error: 0xF00 Incorrect Serial Frame\r\n"},
    };
    for (const auto& c : cases) {
        form->Text_Log->clear();
        device.QueueAnswer(c.answer);
        Click(form->Command_Halt);
        EXPECT_EQ(LogText().toStdString(), c.line);
    }
    form->Text_Log->clear();
    device.FailCall("FT_Write", FtIoError);
    Click(form->Command_Halt);
    EXPECT_EQ(LogText(), "HALT  <- Error: 0x1F00 USB Communication\r\n");
}

} // namespace

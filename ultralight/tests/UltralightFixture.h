#pragma once

#include "tests/support/FakeWorkbench.h"
#include "tests/support/ScriptedDevice.h"
#include "ultralight/Form_MifareUltraLight.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <ostream>

// An answer frame: A5, status, data count, data.
inline ByteBuffer AnswerFrame(std::uint8_t status, std::initializer_list<std::uint8_t> data = {})
{
    // Sized at once: GCC 12 warns wrongly about an insert behind a
    // three-byte vector.
    ByteBuffer frame(3 + data.size());
    frame[0] = 0xA5;
    frame[1] = status;
    frame[2] = static_cast<std::uint8_t>(data.size());
    std::copy(data.begin(), data.end(), frame.begin() + 3);
    return frame;
}

// The four card fields: type, UID, ATQA, SAK.
struct CardFields {
    QString type, uid, atqa, sak;
    bool operator==(const CardFields&) const = default;
    friend void PrintTo(const CardFields& f, std::ostream* os)
    {
        *os << "type[" << f.type.toStdString() << "] uid[" << f.uid.toStdString() << "] atqa["
            << f.atqa.toStdString() << "] sak[" << f.sak.toStdString() << "]";
    }
};

// The Ultralight window over the scripted device, with the link open. The
// window's opening control code is answered and the records cleared, so each
// test sees only the bytes its own clicks put on the wire.
class UltralightTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(workbench.OpenLink());
        device.QueueAnswer(AnswerFrame(0x00));
        OpenWindow();
        device.ClearRecords();
    }

    void TearDown() override
    {
        if (form)
            form->close();
        form.reset();
    }

    void OpenWindow()
    {
        form = std::make_unique<Form_MifareUltraLight>(workbench, nullptr);
        form->show();
    }

    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The log as written, line ends as CR LF.
    QString LogText() const
    {
        return form->Text_Log->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }

    CardFields Fields() const
    {
        return {form->Text_Card_Type->text(), form->Text_Card_UID->text(),
                form->Text_Card_ATQA->text(), form->Text_Card_SAK->text()};
    }
    void SetFields(const CardFields& f)
    {
        form->Text_Card_Type->setText(f.type);
        form->Text_Card_UID->setText(f.uid);
        form->Text_Card_ATQA->setText(f.atqa);
        form->Text_Card_SAK->setText(f.sak);
    }

    ScriptedDevice device;
    FakeWorkbench workbench{device};
    std::unique_ptr<Form_MifareUltraLight> form;
};

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

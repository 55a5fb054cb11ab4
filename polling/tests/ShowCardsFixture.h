#pragma once

#include "polling/Form_ShowCards.h"
#include "polling/tests/ReaderAnswers.h"
#include "shell/widgets/FilledShape.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/ScriptedDevice.h"

#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

// A Show Cards window over the scripted device. The link is opened (or not)
// before the window is made, as the main window does it at start-up; records
// start empty when the window's creation steps run.
class ShowCardsFixture : public ::testing::Test {
protected:
    ScriptedDevice device;
    FakeWorkbench bench{device};
    std::unique_ptr<Form_ShowCards> window;

    // Opens the link, answers 0xF1 with f1Answer and makes the window.
    void OpenWindow(const ByteBuffer& f1Answer = Ack())
    {
        ASSERT_TRUE(bench.OpenLink());
        device.ClearRecords();
        device.QueueAnswer(f1Answer);
        MakeWindow();
    }

    void OpenWindowWithLinkClosed()
    {
        device.ClearRecords();
        MakeWindow();
    }

    void MakeWindow()
    {
        window = std::make_unique<Form_ShowCards>(bench, nullptr);
        window->resize(1000, 500);
        window->show();
    }

    // Clears the records so a test sees only what its ticks send.
    void ForgetCreation() { device.ClearRecords(); }

    QPlainTextEdit* TextLog() const
    {
        return window->findChild<QPlainTextEdit*>(QStringLiteral("Text_Log"));
    }
    QString List() const { return TextLog()->toPlainText(); }
    FilledShape* Light() const
    {
        return window->findChild<FilledShape*>(QStringLiteral("Shape_PollStatus"));
    }
    FilledShape* Base() const { return window->findChild<FilledShape*>(QStringLiteral("Shape1")); }
    bool LampGreen() const { return Light()->GetFillStyle() == FilledShape::FillStyle::Solid; }
    QTimer* Timer() const { return window->findChild<QTimer*>(QStringLiteral("Timer_ShowCards")); }
    std::vector<std::uint8_t> Commands() const { return CommandsOf(device.Writes()); }
};

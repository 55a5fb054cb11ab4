#pragma once

#include "link/ReaderCommands.h"
#include "shell/Form_Terminal.h"
#include "shell/MDIForm_main.h"
#include "shell/Workbench.h"

#include <QCloseEvent>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <optional>

// A child window for main window tests: sets its caption, sends its control
// code while the link is open, and (as the Ultralight window does) registers
// a log while it exists and clears the serial-debug mark when it closes.
// Every creation and close is counted in a shared journal.
struct ChildJournal {
    int created = 0;
    int closed = 0;
};

class TestChildWindow final : public QWidget, public LogSink {
public:
    TestChildWindow(Workbench& workbench, QWidget* parent, QString caption,
                    std::optional<std::uint8_t> controlCode, bool keepsLog, ChildJournal& journal)
        : QWidget(parent), workbench_(workbench), keepsLog_(keepsLog), journal_(journal)
    {
        ++journal_.created;
        workbench_.SetCaption(caption);
        if (controlCode && workbench_.IsLinkOpen())
            workbench_.Reader().SendControlCommand(*controlCode);
        if (keepsLog_)
            workbench_.SetLogSink(this);
    }
    ~TestChildWindow() override
    {
        if (keepsLog_)
            workbench_.SetLogSink(nullptr);
    }

    void AppendLog(const QString& text) override { log += text; }
    void ClearLog() override { log.clear(); }
    QString LogText() const override { return log; }

    QString log;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++journal_.closed;
        if (keepsLog_)
            workbench_.ClearSerialDebug();
        event->accept();
    }

private:
    Workbench& workbench_;
    bool keepsLog_;
    ChildJournal& journal_;
};

// The real terminal, and for every other Window entry a test child window
// with that window's caption, control code and log.
inline ChildWindowFactories TestChildWindows(ChildJournal& journal)
{
    auto child = [&journal](QString caption, std::optional<std::uint8_t> code, bool keepsLog) {
        return [&journal, caption, code, keepsLog](Workbench& wb, QWidget* parent) -> QWidget* {
            return new TestChildWindow(wb, parent, caption, code, keepsLog, journal);
        };
    };
    return {
        [](Workbench& wb, QWidget* parent) { return new Form_Terminal(wb, parent); },
        child(QStringLiteral("Orvanta - Mifare Ultra Light"), 0xF1, true),
        child(QStringLiteral("Orvanta - Show Cards"), 0xF1, false),
        child(QStringLiteral("Orvanta - Access Control Configuration"), 0xF3, false),
        child(QStringLiteral("Orvanta - Card Memory"), 0xF1, true),
    };
}

#pragma once

#include "link/ReaderCommands.h"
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

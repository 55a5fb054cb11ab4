#pragma once

#include "link/ReaderCommands.h"
#include "link/UsbLink.h"
#include "shell/MessageBoxes.h"
#include "shell/Workbench.h"

#include <QMenu>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Message boxes answered by the test: records every box shown; confirmations
// take the queued answers in order (Cancel when none is queued).
class ScriptedMessageBoxes final : public MessageBoxes {
public:
    struct Shown {
        QString kind; // "inform", "confirm", "save", "save, confirm replace" or "open"
        QString title;
        QString text;
        QStringList filters;  // of the dialogs that offer file types
        QString proposedName; // of a save dialog that proposes one
        int selectedFilter = -1;
        QString folder; // of the dialogs that offer file types: where they open
    };

    void QueueConfirm(bool ok) { confirms_.push_back(ok); }
    // Done while the next confirmation box is shown, before it is answered
    // (what the user might do meanwhile).
    void WhileNextConfirmShows(std::function<void()> action) { whileConfirm_ = std::move(action); }
    // The answers of save dialogs, in order (cancelled when none is queued).
    void QueueSaveFile(const QString& path) { saveFiles_.push_back({path, -1}); }
    // An answer of a save dialog that offers file types: the path and the
    // index of the file type chosen.
    void QueueSaveFileOfType(const QString& path, int filter)
    {
        saveFiles_.push_back({path, filter});
    }
    // The answers of open dialogs, in order (cancelled when none is queued).
    void QueueOpenFile(const QString& path) { openFiles_.push_back(path); }
    const std::vector<Shown>& ShownBoxes() const { return shown_; }
    void Clear() { shown_.clear(); }

    void Inform(QWidget*, const QString& title, const QString& text) override
    {
        shown_.push_back({QStringLiteral("inform"), title, text, {}, {}, -1, {}});
    }
    bool ConfirmWarning(QWidget*, const QString& title, const QString& text) override
    {
        shown_.push_back({QStringLiteral("confirm"), title, text, {}, {}, -1, {}});
        if (whileConfirm_)
            std::exchange(whileConfirm_, nullptr)();
        if (confirms_.empty())
            return false;
        const bool ok = confirms_.front();
        confirms_.pop_front();
        return ok;
    }
    QString ChooseSaveFile(QWidget*, const QString& title, bool confirmReplace) override
    {
        shown_.push_back(
            {confirmReplace ? QStringLiteral("save, confirm replace") : QStringLiteral("save"),
             title,
             QString(),
             {},
             {},
             -1,
             {}});
        return NextSaveFile().path;
    }
    SaveChoice ChooseSaveFileOfType(QWidget*, const QString& title, const QStringList& filters,
                                    int selected, const QString& proposedName,
                                    const QString& folder) override
    {
        shown_.push_back({QStringLiteral("save, confirm replace"), title, QString(), filters,
                          proposedName, selected, folder});
        return NextSaveFile();
    }

    QString ChooseOpenFile(QWidget*, const QString& title) override
    {
        shown_.push_back({QStringLiteral("open"), title, QString(), {}, {}, -1, {}});
        return NextOpenFile();
    }
    QString ChooseOpenFileOfType(QWidget*, const QString& title, const QStringList& filters,
                                 const QString& folder) override
    {
        shown_.push_back({QStringLiteral("open"), title, QString(), filters, {}, -1, folder});
        return NextOpenFile();
    }

private:
    SaveChoice NextSaveFile()
    {
        if (saveFiles_.empty())
            return {};
        const SaveChoice choice = saveFiles_.front();
        saveFiles_.pop_front();
        return choice;
    }
    QString NextOpenFile()
    {
        if (openFiles_.empty())
            return QString();
        const QString path = openFiles_.front();
        openFiles_.pop_front();
        return path;
    }

    std::deque<bool> confirms_;
    std::function<void()> whileConfirm_;
    std::deque<SaveChoice> saveFiles_;
    std::deque<QString> openFiles_;
    std::vector<Shown> shown_;
};

// The main window as a child window sees it, with its marks as plain fields,
// over any device. Opening the link is the test's call (OpenLink()), as it is
// the main window's in the program.
class FakeWorkbench final : public Workbench, public SerialDebugLog {
public:
    explicit FakeWorkbench(FtDevice& device) : link_(device), reader_(link_)
    {
        link_.SetSerialDebugLog(this);
    }

    // Opens the link as "Open Interface" does; true on success.
    bool OpenLink() { return linkOpen_ = link_.OpenLink() == FtOk; }
    bool CloseLink()
    {
        const bool ok = link_.CloseLink() == FtOk;
        if (ok)
            linkOpen_ = false;
        return ok;
    }

    QString caption;
    bool asciiMode = true;
    bool blackBackground = false;
    bool serialDebug = false;
    bool timestamps = false;
    // The messages of TerminalLogStopped, in order.
    std::vector<QString> terminalLogStops;
    std::vector<QPointer<QMenu>> windowMenus; // as offered; null once a menu is gone
    int clearSerialDebugCalls = 0;
    ScriptedMessageBoxes messages;
    LogSink* logSink = nullptr;

    void SetCaption(const QString& c) override { caption = c; }
    bool IsLinkOpen() const override { return linkOpen_; }
    bool IsAsciiMode() const override { return asciiMode; }
    bool IsBlackBackground() const override { return blackBackground; }
    void ClearSerialDebug() override
    {
        serialDebug = false;
        ++clearSerialDebugCalls;
    }
    bool IsTimestamps() const override { return timestamps; }
    void TerminalLogStopped(const QString& message) override
    {
        terminalLogStops.push_back(message);
    }
    void OfferWindowMenu(QMenu* menu) override { windowMenus.push_back(menu); }
    ReaderCommands& Reader() override { return reader_; }
    UsbLink& Link() override { return link_; }
    MessageBoxes& Messages() override { return messages; }
    void SetLogSink(LogSink* sink) override { logSink = sink; }

    bool SerialDebugEnabled() const override { return serialDebug; }
    void WriteSerialDebug(const QString& text) override
    {
        if (logSink)
            logSink->AppendLog(text);
    }

private:
    UsbLink link_;
    ReaderCommands reader_;
    bool linkOpen_ = false;
};

#pragma once

#include "files/UserFile.h"

#include "link/PortReturn.h"
#include "link/RememberedPortCheck.h"
#include "link/UsbLink.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

class PortSelection;
class ReaderCommands;
class QTimer;

// The reader port's life in the workbench: "Open Interface" and "Close
// Interface", the watch for a port that hung up, the look-up of the unplugged
// board until that board is back (BoardIdentity), the control code sent again
// then, and the port chosen. It owns the port and its timers and tells the
// main window what happened through its signals; the window owns what is
// shown (menus, panels, the bar).
//
// After every open the board is asked something harmless, the control code
// the window in front sends anyway (at start-up, that window's own first
// request); a port that opened but where nothing answers that within the
// link's timeout is NoReaderAnswers.
class ReaderPort final : public QObject {
    Q_OBJECT

public:
    // shownControlCode: the control code of the child window in front, or -1
    // while none is shown.
    ReaderPort(UsbLink& link, ReaderCommands& reader, std::function<int()> shownControlCode,
               QObject* parent = nullptr);
    ~ReaderPort() override;

    // Where a chosen port goes (the device layer's); without one UsePort
    // does nothing.
    void SetPortSelection(PortSelection* ports) { ports_ = ports; }
    PortSelection* Selection() const { return ports_; }

    bool IsOpen() const { return open_; }
    void Open();
    void Close();
    // The port from now on (remembered for the next start when stable):
    // closes an open link and opens the new port. The file layer's result of
    // remembering it (FileOk, or why the choice could not be kept).
    int UsePort(const std::string& port, bool stable, FileFacts* facts = nullptr);
    // Whether an unplugged board is being watched for.
    bool WatchingForReplug() const { return replug_ != nullptr; }
    // The window in front has sent its first request since the open: a port
    // where nothing answered it is NoReaderAnswers.
    void CheckAnswered();

    // The status bar's note for a remembered port that was not taken (its
    // name escaped and cut to a line), or empty for a usable one.
    static QString IgnoredPortNote(const std::string& name, RememberedPortVerdict verdict);

signals:
    // The link is open on the port shown (escaped); again: the unplugged
    // board came back by itself.
    void Opened(const QString& shownPort, bool again);
    // Why it did not open and what to do (made safe to show), and whether
    // the simulated board is worth offering (no FTDI port at all).
    void OpenFailed(const QString& causeAndRemedy, bool offerSimulatedBoard);
    void Closed();
    void CloseFailed();
    // The open port hung up (the cable pulled): closed, and watched for.
    void Disconnected();
    void NoReaderAnswers();

private:
    // Why OpenLink failed with status and what to do, in the user's
    // language, or in English for standard error.
    QString OpenFailureCause(FtStatus status, bool translated) const;
    void ReportOpenFailure(FtStatus status);
    void ReportOpen(bool again);
    void WatchLink();
    void LookForReplug();
    void StopReplugWatch();
    // The control code of the window in front, sent again; false when none
    // is shown.
    bool ResendControlCode();

    UsbLink& link_;
    ReaderCommands& reader_;
    std::function<int()> shownControlCode_;
    PortSelection* ports_ = nullptr;
    QTimer* const linkWatch_;
    QTimer* const replugTimer_;
    std::unique_ptr<PortReturn> replug_;
    std::string replugName_;
    int replugFailures_ = 0;
    bool open_ = false;
};

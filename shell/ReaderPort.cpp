#include "shell/ReaderPort.h"

#include "files/UserFile.h"
#include "link/BoardIdentity.h"
#include "link/ReaderCommands.h"
#include "shell/PortMemory.h"
#include "text/ShownText.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

namespace {

// How often an open link is checked for a port that hung up.
constexpr int LinkWatchIntervalMs = 200;
// How often an unplugged port is looked for (a stat() or two a look).
constexpr int ReplugIntervalMs = 250;
// Opens tried once the port is back before its failure is shown (udev may
// still be setting its permissions): two seconds.
constexpr int ReplugOpenAttempts = 8;

QString Shown(const std::string& outside)
{
    return QString::fromStdString(EscapeControls(outside));
}

// The main window's texts, translated where they always were.
QString WindowText(const char* english, bool translated)
{
    return translated ? QCoreApplication::translate("MDIForm_main", english)
                      : QString::fromLatin1(english);
}

} // namespace

ReaderPort::ReaderPort(UsbLink& link, ReaderCommands& reader, std::function<int()> shownControlCode,
                       QObject* parent)
    : QObject(parent), link_(link), reader_(reader), shownControlCode_(std::move(shownControlCode)),
      linkWatch_(new QTimer(this)), replugTimer_(new QTimer(this))
{
    linkWatch_->setObjectName(QStringLiteral("Timer_LinkWatch"));
    linkWatch_->setInterval(LinkWatchIntervalMs);
    connect(linkWatch_, &QTimer::timeout, this, &ReaderPort::WatchLink);

    replugTimer_->setObjectName(QStringLiteral("Timer_ReplugWatch"));
    replugTimer_->setInterval(ReplugIntervalMs);
    connect(replugTimer_, &QTimer::timeout, this, &ReaderPort::LookForReplug);
}

ReaderPort::~ReaderPort() = default;

void ReaderPort::Open()
{
    if (const FtStatus status = link_.OpenLink(); status != FtOk) {
        ReportOpenFailure(status);
        return;
    }
    StopReplugWatch();
    ReportOpen(false);
}

void ReaderPort::ReportOpen(bool again)
{
    open_ = true;
    const PortDescription* port = link_.Description();
    if (port)
        linkWatch_->start();
    emit Opened(port ? Shown(port->OpenedPort()) : QString(), again);
    // Before a window is shown (start-up), its own first request asks.
    if (ResendControlCode())
        CheckAnswered();
}

void ReaderPort::CheckAnswered()
{
    if (open_ && link_.HeardSinceOpen() == UsbLink::Hearing::Silent)
        emit NoReaderAnswers();
}

void ReaderPort::ReportOpenFailure(FtStatus status)
{
    const PortDescription* port = link_.Description();
    std::fprintf(stderr, "orvanta: Open Reader Port Failed: %s\n",
                 qPrintable(OpenFailureCause(status, false)));
    emit OpenFailed(OpenFailureCause(status, true),
                    port && port->FailureKind() == OpenFailureKind::NoFtdiPort
                        && !port->OpenFailure().empty());
}

QString ReaderPort::OpenFailureCause(FtStatus status, bool translated) const
{
    const PortDescription* port = link_.Description();
    if (port && !port->OpenFailure().empty())
        return QString::fromStdString(port->OpenFailure()); // made safe to show by the layer
    const QString name =
        port && !port->OpenedPort().empty()
            ? Shown(port->OpenedPort())
            : WindowText(QT_TRANSLATE_NOOP("MDIForm_main", "The reader port"), translated);
    return WindowText(QT_TRANSLATE_NOOP("MDIForm_main",
                                        "%1 opened, but setting up its line failed (status %2)."),
                      translated)
        .arg(name)
        .arg(status);
}

void ReaderPort::Close()
{
    // A user who closes the link is not reopened behind their back.
    StopReplugWatch();
    if (link_.CloseLink() != FtOk) {
        emit CloseFailed();
        return;
    }
    linkWatch_->stop();
    open_ = false;
    emit Closed();
}

int ReaderPort::UsePort(const std::string& port, bool stable, FileFacts* facts)
{
    if (!ports_)
        return FileOk;
    StopReplugWatch();
    ports_->ChoosePort(port);
    const int remembered = RememberPort(QString::fromStdString(port), stable, facts);
    if (open_)
        Close();
    if (!open_)
        Open();
    return remembered;
}

void ReaderPort::WatchLink()
{
    PortDescription* port = link_.Description();
    if (!open_ || port == nullptr) {
        linkWatch_->stop();
        return;
    }
    if (!port->HungUp())
        return;
    const BoardIdentity gone = BoardIdentity::Of(*port);
    // The board is gone: the link closes as "Close Interface" does, so that
    // "Open Interface" can find it again once it is back.
    Close();
    if (open_)
        return;
    emit Disconnected();
    if (!gone.Known())
        return;
    replug_ = std::make_unique<PortReturn>(gone.WatchForReturn());
    replugName_ = gone.Facts().name;
    replugFailures_ = 0;
    replugTimer_->start();
}

void ReaderPort::LookForReplug()
{
    if (open_ || !replug_) {
        StopReplugWatch();
        return;
    }
    const std::string name = replug_->Look();
    if (name.empty())
        return;
    // Back under another name (found by its USB serial number): opened by that.
    if (ports_ && name != replugName_)
        ports_->ChoosePort(name);
    replugName_ = name;
    if (const FtStatus status = link_.OpenLink(); status != FtOk) {
        if (++replugFailures_ >= ReplugOpenAttempts) {
            StopReplugWatch();
            ReportOpenFailure(status);
        }
        return;
    }
    StopReplugWatch();
    ReportOpen(true);
}

void ReaderPort::StopReplugWatch()
{
    replugTimer_->stop();
    replug_.reset();
}

QString ReaderPort::IgnoredPortNote(const std::string& name, RememberedPortVerdict verdict)
{
    constexpr std::size_t ShownLength = 80;
    const QString shown =
        Shown(name.size() > ShownLength ? name.substr(0, ShownLength) + "..." : name);
    switch (verdict) {
    case RememberedPortVerdict::Usable:
        return {};
    case RememberedPortVerdict::NotARememberedKind:
        return tr("The remembered port %1 was ignored: only a /dev/serial/by-id name or the "
                  "simulated board is taken.")
            .arg(shown);
    case RememberedPortVerdict::Missing:
        return tr("The remembered port %1 was ignored: it is not there now.").arg(shown);
    case RememberedPortVerdict::NotASerialPort:
        return tr("The remembered port %1 was ignored: it is not a serial port.").arg(shown);
    }
    return {};
}

bool ReaderPort::ResendControlCode()
{
    const int code = shownControlCode_ ? shownControlCode_() : -1;
    if (code < 0)
        return false;
    reader_.SendControlCommand(static_cast<std::uint8_t>(code));
    return true;
}

#include "app/QuitSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int writeEnd = -1;

void OnSignal(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Non-blocking: with the pair full, the byte is dropped, and the ones
    // already queued will do.
    (void)!::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {}

QuitSignals::~QuitSignals()
{
    if (installed_) {
        for (std::size_t i = 0; i < std::size(Handled); ++i)
            ::sigaction(Handled[i], &previous_[i], nullptr);
        writeEnd = -1;
    }
    delete notifier_;
    for (int fd : fds_)
        if (fd >= 0)
            ::close(fd);
}

int QuitSignals::Install()
{
    if (installed_ || writeEnd >= 0)
        return EBUSY;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds_) != 0)
        return errno;
    if (::fcntl(fds_[0], F_SETFL, O_NONBLOCK) != 0 || ::fcntl(fds_[1], F_SETFL, O_NONBLOCK) != 0)
        return errno;
    writeEnd = fds_[1];

    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(Handled); ++i) {
        if (::sigaction(Handled[i], &action, &previous_[i]) != 0) {
            const int error = errno;
            while (i-- > 0)
                ::sigaction(Handled[i], &previous_[i], nullptr);
            writeEnd = -1;
            return error;
        }
    }
    installed_ = true;
    notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::Drain);
    return 0;
}

void QuitSignals::Drain()
{
    unsigned char bytes[16];
    for (;;) {
        const ssize_t count = ::read(fds_[0], bytes, sizeof bytes);
        if (count <= 0)
            return;
        for (ssize_t i = 0; i < count; ++i)
            emit Received(bytes[i]);
    }
}

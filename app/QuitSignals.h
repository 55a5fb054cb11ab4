#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, the terminal that started
// the program closing) as a Qt signal on the GUI thread, so the program can
// end as "Exit" ends it. The handler only writes the signal's number to a
// socket pair (async-signal-safe); a notifier on the other end emits
// Received from the event loop. One instance at a time; its destructor puts
// the previous handlers back.
class QuitSignals final : public QObject {
    Q_OBJECT
public:
    static constexpr int Handled[] = {SIGTERM, SIGINT, SIGHUP};

    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // 0, or the errno of the call that failed (nothing is then installed).
    int Install();

signals:
    void Received(int signalNumber);

private:
    void Drain();

    int fds_[2] = {-1, -1};
    bool installed_ = false;
    struct sigaction previous_[std::size(Handled)] = {};
    QSocketNotifier* notifier_ = nullptr;
};

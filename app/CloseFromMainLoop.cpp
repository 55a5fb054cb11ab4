#include "app/CloseFromMainLoop.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {

// How often to look again while a nested loop is still unwinding.
constexpr int RetryMs = 20;

void CloseWhenUnwound(const QPointer<QWidget>& window)
{
    if (!window)
        return;
    if (QThread::currentThread()->loopLevel() > 1) {
        if (QWidget* const modal = QApplication::activeModalWidget())
            modal->close();
        QTimer::singleShot(RetryMs, window, [window] { CloseWhenUnwound(window); });
        return;
    }
    window->close();
}

} // namespace

void CloseFromMainLoop(QWidget& window)
{
    CloseWhenUnwound(QPointer<QWidget>(&window));
}

#include "bench/latency/PaintCounter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

PaintCounter::PaintCounter(QWidget& window) : window_(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

PaintCounter::~PaintCounter()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == &window_ || window_.isAncestorOf(widget))
            ++paints_;
    }
    return false;
}

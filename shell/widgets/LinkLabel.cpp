#include "shell/widgets/LinkLabel.h"

#include "shell/widgets/PaletteColours.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    // Link blue, or the palette's link colour where blue would not read on
    // the window (a dark desktop).
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText,
                  FirstReadableOn(blue.color(QPalette::Window), QColor(0, 0, 255),
                                  blue.color(QPalette::Link)));
    setPalette(blue);
    setCursor(Qt::WhatsThisCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

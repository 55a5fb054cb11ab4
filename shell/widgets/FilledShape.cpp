#include "shell/widgets/FilledShape.h"

#include <QPainter>

FilledShape::FilledShape(QWidget* parent) : QWidget(parent)
{
    // Paints only what paintEvent draws; a transparent fill leaves the
    // widgets underneath visible.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(false);
}

void FilledShape::SetFillStyle(FillStyle style)
{
    if (fillStyle_ == style)
        return;
    fillStyle_ = style;
    update();
}

void FilledShape::SetFillColor(const QColor& color)
{
    fillColor_ = color;
    update();
}

void FilledShape::SetBorderColor(const QColor& color)
{
    borderColor_ = color;
    update();
}

void FilledShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    if (fillStyle_ == FillStyle::Solid)
        painter.fillRect(area, fillColor_);
    if (borderColor_.isValid()) {
        painter.setPen(borderColor_);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
}

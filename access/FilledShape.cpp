#include "FilledShape.h"

#include <QPainter>

FilledShape::FilledShape(QWidget* parent) : QWidget(parent) {}

void FilledShape::SetFillColor(const QColor& colour)
{
    fill_ = colour;
    update();
}

void FilledShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), fill_);
}

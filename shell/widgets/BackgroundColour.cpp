#include "BackgroundColour.h"

#include <QPalette>
#include <QWidget>

void SetBoxBackground(QWidget* box, const QColor& background)
{
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, background);
    box->setPalette(colours);
}

void SetBoxColours(QWidget* box, const QColor& background, const QColor& text)
{
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, background);
    colours.setColor(QPalette::Text, text);
    box->setPalette(colours);
}

void SetFilledColours(QWidget* widget, const QColor& background, const QColor& text)
{
    widget->setAutoFillBackground(true);
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, background);
    colours.setColor(QPalette::WindowText, text);
    widget->setPalette(colours);
}

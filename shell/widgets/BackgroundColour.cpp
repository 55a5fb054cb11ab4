#include "shell/widgets/BackgroundColour.h"

#include <QPalette>
#include <QWidget>

namespace {
void SetRoleColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette colours = widget->palette();
    colours.setColor(role, colour);
    widget->setPalette(colours);
}
} // namespace

void SetBoxBackground(QWidget* box, const QColor& background)
{
    SetRoleColour(box, QPalette::Base, background);
}

void SetBoxColours(QWidget* box, const QColor& background, const QColor& text)
{
    SetRoleColour(box, QPalette::Base, background);
    SetRoleColour(box, QPalette::Text, text);
}

void SetFilledColours(QWidget* widget, const QColor& background, const QColor& text)
{
    widget->setAutoFillBackground(true);
    SetRoleColour(widget, QPalette::Window, background);
    SetRoleColour(widget, QPalette::WindowText, text);
}

#include "shell/widgets/BackgroundColour.h"

#include "shell/widgets/PaletteColours.h"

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
    // The text colour the box would have by itself, kept where it reads on
    // the new background (always on a light desktop).
    const QWidget* parent = box->parentWidget();
    const QPalette inherited = parent != nullptr ? parent->palette() : QPalette();
    SetBoxColours(box, background, ReadableTextOn(background, inherited));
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

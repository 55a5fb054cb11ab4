#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>

// The desktop's system colours the windows use. Every colour Qt has a role
// for is read one way: the active colour of that role in the application's
// palette for a class of widgets (nullptr: its general palette).
namespace SystemColours {

inline QColor FromPalette(const char* widgetClass, QPalette::ColorRole role)
{
    return QApplication::palette(widgetClass).color(QPalette::Active, role);
}

// Face of push buttons.
inline QColor ButtonFace()
{
    return FromPalette(nullptr, QPalette::Button);
}

// Background of menus (Qt's menus paint with the window role).
inline QColor Menu()
{
    return FromPalette("QMenu", QPalette::Window);
}

// Border of inactive windows. Qt has no role for it; this is the value of the
// standard desktop colour scheme.
inline QColor InactiveBorder()
{
    return QColor(244, 247, 252);
}

inline QColor White()
{
    return QColor(255, 255, 255);
}

} // namespace SystemColours

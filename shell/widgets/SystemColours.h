#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>

// The desktop's system colours the window uses, taken from the application
// palette where Qt has a role for them.
namespace SystemColours {

// Face of push buttons.
inline QColor ButtonFace()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

// Background of menus (Qt's menus paint with the window role).
inline QColor Menu()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Window);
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

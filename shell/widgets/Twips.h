#pragma once

#include <QRect>
#include <QWidget>

// Window geometry in twips (1/1440 inch) turned into pixels of the widget's
// screen; used wherever a margin or a position in twips matters.
inline int TwipsToPixelsX(const QWidget* widget, int twips)
{
    return twips * widget->logicalDpiX() / 1440;
}

inline int TwipsToPixelsY(const QWidget* widget, int twips)
{
    return twips * widget->logicalDpiY() / 1440;
}

// A rectangle given in twips, each side converted on its own axis.
inline QRect TwipsToPixelsRect(const QWidget* widget, int left, int top, int width, int height)
{
    return {TwipsToPixelsX(widget, left), TwipsToPixelsY(widget, top),
            TwipsToPixelsX(widget, width), TwipsToPixelsY(widget, height)};
}

#pragma once

#include <QColor>

class QWidget;

// The colours a widget is painted in, set through its palette.

// The background of a text box (the palette's base), with the text in the
// palette's text colour or, where that would not read on it (a white box on
// a dark desktop), in black or white.
void SetBoxBackground(QWidget* box, const QColor& background);

// The background and the text of a text box.
void SetBoxColours(QWidget* box, const QColor& background, const QColor& text);

// A widget that fills its own background (a banner label): the palette's
// window and window-text colours.
void SetFilledColours(QWidget* widget, const QColor& background, const QColor& text);

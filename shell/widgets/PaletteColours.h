#pragma once

#include <QColor>
#include <QPalette>

// Colours that stay readable on light and dark desktops. The windows' own
// colours are those of a light desktop; where a colour is not fixed by the
// window's design, or would vanish on a dark desktop, these pick from the
// palette instead.

// The contrast ratio of two colours after WCAG 2 (relative luminance of the
// sRGB values): 1 for equal colours up to 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// Text and small marks count as readable from this ratio on (WCAG 2, level AA
// for normal text).
inline constexpr double ReadableContrast = 4.5;

// True when the palette's window colour is darker than its window text.
bool IsDarkPalette(const QPalette& palette);

// The colour for text drawn on background: the palette's text colour where
// it is readable there, else black or white, whichever reads better.
QColor ReadableTextOn(const QColor& background, const QPalette& palette);

// The first of the two colours that is readable on background; black or
// white when neither is.
QColor FirstReadableOn(const QColor& background, const QColor& preferred, const QColor& fallback);

// A colour for marking rows or cells: light exactly on a light palette; on a
// dark one the same hue laid thinly over the palette's base, so the
// palette's text stays readable on it.
QColor MarkColour(const QPalette& palette, const QColor& light);

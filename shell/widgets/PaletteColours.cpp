#include "shell/widgets/PaletteColours.h"

#include <algorithm>
#include <cmath>

namespace {
double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF())
           + 0.0722 * Linear(rgb.blueF());
}

QColor BlackOrWhiteOn(const QColor& background)
{
    const QColor black(0, 0, 0), white(255, 255, 255);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

// How much of the mark's colour lies over a dark base.
constexpr double DarkMarkStrength = 0.35;
} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkPalette(const QPalette& palette)
{
    return Luminance(palette.color(QPalette::Window))
           < Luminance(palette.color(QPalette::WindowText));
}

QColor ReadableTextOn(const QColor& background, const QPalette& palette)
{
    return FirstReadableOn(background, palette.color(QPalette::Text), BlackOrWhiteOn(background));
}

QColor FirstReadableOn(const QColor& background, const QColor& preferred, const QColor& fallback)
{
    if (ContrastRatio(preferred, background) >= ReadableContrast)
        return preferred;
    if (ContrastRatio(fallback, background) >= ReadableContrast)
        return fallback;
    return BlackOrWhiteOn(background);
}

QColor MarkColour(const QPalette& palette, const QColor& light)
{
    if (!IsDarkPalette(palette))
        return light;
    const QColor base = palette.color(QPalette::Base).toRgb();
    const QColor mark = light.toRgb();
    const auto mix = [](double over, double under) {
        return static_cast<int>(
            std::lround(DarkMarkStrength * over + (1 - DarkMarkStrength) * under));
    };
    return QColor(mix(mark.red(), base.red()), mix(mark.green(), base.green()),
                  mix(mark.blue(), base.blue()));
}

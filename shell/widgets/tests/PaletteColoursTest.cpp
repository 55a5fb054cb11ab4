#include "shell/widgets/PaletteColours.h"
#include "shell/widgets/BackgroundColour.h"
#include "shell/widgets/LinkLabel.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// A dark desktop's palette as dark themes set it: dark window and base,
// light text, a light link colour.
QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(60, 60, 60));
    dark.setColor(QPalette::Link, QColor(100, 170, 255));
    return dark;
}

QPalette LightPalette()
{
    QPalette light;
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::Link, QColor(0, 0, 255));
    return light;
}
} // namespace

// WCAG 2.1, "contrast ratio": black on white is 21:1; WebAIM's contrast
// checker gives #777777 on white 4.48:1 (the well-known grey that just fails
// level AA) and pure blue #0000FF on white 8.59:1.
TEST(PaletteColours, ContrastRatioAsWcagDefinesIt)
{
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::black), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(ContrastRatio(QColor(0, 0, 255), Qt::white), 8.59, 0.01);
    EXPECT_NEAR(ContrastRatio(QColor(10, 20, 30), QColor(10, 20, 30)), 1.0, 1e-9);
}

// A box given a fixed background keeps the palette's text where it reads
// there and gets black (or white) text where it would not.
TEST(PaletteColours, BoxTextFollowsItsBackground)
{
    struct Case {
        const char* what;
        QPalette desktop;
        QColor background;
        QColor text;
    };
    const Case cases[] = {
        {"white box, light desktop", LightPalette(), Qt::white, Qt::black},
        {"white box, dark desktop", DarkPalette(), Qt::white, Qt::black},
        {"grey box, dark desktop", DarkPalette(), QColor(60, 60, 60), QColor(230, 230, 230)},
        {"near-white box, dark desktop", DarkPalette(), QColor(244, 247, 252), Qt::black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setPalette(c.desktop);
        auto* box = new QLineEdit(&window);
        SetBoxBackground(box, c.background);
        EXPECT_EQ(box->palette().color(QPalette::Base), c.background);
        EXPECT_EQ(box->palette().color(QPalette::Text), c.text);
    }
}

TEST(PaletteColours, LinkIsBlueOnLightAndThePaletteLinkOnDark)
{
    for (const auto& [palette, expected] : {std::pair{LightPalette(), QColor(0, 0, 255)},
                                            std::pair{DarkPalette(), QColor(100, 170, 255)}}) {
        QWidget window;
        window.setPalette(palette);
        LinkLabel link(QStringLiteral("More Info"), &window);
        EXPECT_EQ(link.palette().color(QPalette::WindowText), expected);
    }
    // A dark palette whose own link colour is too dark falls back to white.
    QPalette unreadable = DarkPalette();
    unreadable.setColor(QPalette::Link, QColor(0, 0, 160));
    QWidget window;
    window.setPalette(unreadable);
    LinkLabel link(QStringLiteral("More Info"), &window);
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(Qt::white));
}

TEST(PaletteColours, MarksKeepTheirLightColourAndReadOnDark)
{
    const QColor amber(0xFF, 0xE0, 0x99);
    EXPECT_EQ(MarkColour(LightPalette(), amber), amber);
    const QPalette dark = DarkPalette();
    const QColor mark = MarkColour(dark, amber);
    EXPECT_NE(mark, dark.color(QPalette::Base)) << "the mark still shows";
    EXPECT_GE(ContrastRatio(mark, dark.color(QPalette::Text)), ReadableContrast);
    EXPECT_GT(mark.red(), mark.blue()) << "the same warm hue";
    EXPECT_FALSE(IsDarkPalette(LightPalette()));
    EXPECT_TRUE(IsDarkPalette(dark));
}

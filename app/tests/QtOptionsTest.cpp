#include "app/QtOptions.h"

#include <gtest/gtest.h>

namespace {

// Qt's options as its documentation lists them (one or two dashes, a value
// as the next argument or after "="), set apart from ours in order.
TEST(QtOptions, QtsOptionsAreSetApartFromOurs)
{
    const struct {
        const char* name;
        QStringList arguments; // after the program's name
        QStringList qt;
        QStringList rest; // after the program's name
        QString platform;
        QString display;
    } cases[] = {
        {"none", {"--port", "sim"}, {}, {"--port", "sim"}, {}, {}},
        {"style, platform, reverse and ours",
         {"-style", "Fusion", "-platform", "offscreen", "-reverse", "--port", "sim"},
         {"-style", "Fusion", "-platform", "offscreen", "-reverse"},
         {"--port", "sim"},
         "offscreen",
         {}},
        {"two dashes and equals",
         {"--style=Fusion", "--platform", "minimal", "-stylesheet=a.qss", "--help"},
         {"--style=Fusion", "--platform", "minimal", "-stylesheet=a.qss"},
         {"--help"},
         "minimal",
         {}},
        {"the display of xcb",
         {"-display", ":7", "-name", "x"},
         {"-display", ":7", "-name", "x"},
         {},
         {},
         ":7"},
        {"an option of ours that looks alike stays",
         {"--styles", "-v"},
         {},
         {"--styles", "-v"},
         {},
         {}},
        {"a value missing at the end is left to our parser", {"-style"}, {}, {"-style"}, {}, {}},
        {"after -- nothing is an option", {"--", "-reverse"}, {}, {"--", "-reverse"}, {}, {}},
        {"Qt takes its option even where ours wanted a value",
         {"--port", "-reverse"},
         {"-reverse"},
         {"--port"},
         {},
         {}},
    };
    for (const auto& c : cases) {
        const QtOptions split =
            SplitQtOptions(QStringList{QStringLiteral("orvanta")} + c.arguments);
        EXPECT_EQ(split.qt, c.qt) << c.name;
        EXPECT_EQ(split.rest, QStringList{QStringLiteral("orvanta")} + c.rest) << c.name;
        EXPECT_EQ(split.platform, c.platform) << c.name;
        EXPECT_EQ(split.display, c.display) << c.name;
    }
}

} // namespace

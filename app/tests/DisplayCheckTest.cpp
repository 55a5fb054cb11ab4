#include "app/DisplayCheck.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    DisplayEnvironment environment;
    const char* contains; // nullptr: the start goes on
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class MissingDisplayCases : public ::testing::TestWithParam<Case> {};

TEST_P(MissingDisplayCases, OneLineNamingTheDisplayAndTheWayOut)
{
    const Case& c = GetParam();
    const QString line = MissingDisplay(c.environment);
    if (!c.contains) {
        EXPECT_TRUE(line.isEmpty()) << line.toStdString();
        return;
    }
    EXPECT_TRUE(line.contains(QLatin1String(c.contains))) << line.toStdString();
    EXPECT_TRUE(line.contains(QLatin1String("QT_QPA_PLATFORM=offscreen"))) << line.toStdString();
    EXPECT_FALSE(line.contains(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MissingDisplayCases,
    ::testing::Values(Case{"NothingSet", {}, "neither DISPLAY nor WAYLAND_DISPLAY"},
                      Case{"X11", {{}, ":0", {}}, nullptr},
                      Case{"Wayland", {{}, {}, "wayland-0"}, nullptr},
                      Case{"Offscreen", {"offscreen", {}, {}}, nullptr},
                      Case{"MinimalWithOptions", {"minimal:enable_fonts", {}, {}}, nullptr},
                      Case{"XcbWithoutDisplay", {"xcb", {}, "wayland-0"}, "DISPLAY is not set"},
                      Case{"XcbWithDisplay", {"xcb", ":1", {}}, nullptr},
                      Case{"XcbThenOffscreen", {"xcb;offscreen", {}, {}}, nullptr},
                      Case{"WaylandByDefaultSocket", {"wayland", {}, {}}, nullptr}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(PlatformFailure, NamesWhatCouldNotStart)
{
    const struct {
        DisplayEnvironment environment;
        const char* contains;
    } cases[] = {
        {{{}, ":99", {}}, "cannot connect to display \":99\""},
        {{"xcb", ":5", {}}, "cannot connect to display \":5\""},
        {{{}, {}, "wayland-3"}, "Wayland display \"wayland-3\""},
        {{"bogus", {}, {}}, "the Qt platform \"bogus\" could not start"},
    };
    for (const auto& c : cases) {
        const QString line = PlatformFailure(c.environment);
        EXPECT_TRUE(line.contains(QLatin1String(c.contains))) << line.toStdString();
        EXPECT_TRUE(line.contains(QLatin1String("QT_QPA_PLATFORM=offscreen")));
    }
}

} // namespace

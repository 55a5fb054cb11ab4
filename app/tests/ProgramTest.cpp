// The built orvanta, run as a user runs it: options without a display, no
// display at all, and the quit signals. Each run has its own temporary
// working folder, where the settings file lands.
#include "tests/support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int GenerousMs = 60000; // a loaded machine, maybe a sanitizer build

struct Outcome {
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
};

// The environment of this test (sanitizer options and all) without anything
// that names a display or a port, with the settings added.
ChildSetup SetupOf(const QStringList& settings, const QString& folder)
{
    ChildSetup setup;
    setup.removed = {"DISPLAY",      "WAYLAND_DISPLAY",  "QT_QPA_PLATFORM",
                     "ORVANTA_PORT", "XDG_SESSION_TYPE", "XDG_CONFIG_HOME"};
    for (const QString& setting : settings)
        setup.environment.push_back(setting.toStdString());
    setup.folder = folder.toStdString();
    setup.in = ChildStream::Null;
    return setup;
}

void Start(ChildProcess& process, const QStringList& arguments, const QStringList& settings,
           const QString& folder)
{
    std::vector<std::string> args;
    for (const QString& a : arguments)
        args.push_back(a.toStdString());
    process.Start(ORVANTA_PATH, args, SetupOf(settings, folder));
}

Outcome Finish(ChildProcess& process)
{
    Outcome run;
    run.exitCode = process.Wait(GenerousMs);
    run.crashed = process.TermSignal() != 0;
    run.out = QString::fromStdString(process.Output());
    run.err = QString::fromStdString(process.ErrorOutput());
    return run;
}

Outcome RunOrvanta(const QStringList& arguments, const QStringList& settings)
{
    QTemporaryDir folder;
    ChildProcess process;
    Start(process, arguments,
          settings + QStringList{QStringLiteral("XDG_CONFIG_HOME=") + folder.path()},
          folder.path());
    return Finish(process);
}

// The user's config folder of a run: inside its working folder, never the
// real one.
QString ConfigSetting(const QString& folder)
{
    return QStringLiteral("XDG_CONFIG_HOME=") + folder + QStringLiteral("/config");
}

// A display number no X server here answers on.
QString DeadDisplay()
{
    for (int n = 4711;; ++n)
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            return QStringLiteral(":%1").arg(n);
}

// --- options, never needing a display ----------------------------------

struct OptionCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* outContains; // nullptr: empty
    const char* errContains; // nullptr: empty
};

void PrintTo(const OptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class OptionCases : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionCases, WithoutDisplay)
{
    const OptionCase& c = GetParam();
    const Outcome run = RunOrvanta(c.arguments, {});
    ASSERT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, c.exitCode);
    if (c.outContains) {
        EXPECT_TRUE(run.out.contains(QLatin1String(c.outContains))) << run.out.toStdString();
    } else {
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    if (c.errContains) {
        EXPECT_TRUE(run.err.contains(QLatin1String(c.errContains))) << run.err.toStdString();
    } else {
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionCases,
    ::testing::Values(
        OptionCase{"Help", {"--help"}, 0, "Usage: orvanta [options]", nullptr},
        OptionCase{"Version", {"--version"}, 0, "Orvanta 2.0\n", nullptr},
        OptionCase{
            "VersionBeforeAPort", {"--version", "--port", "/nowhere"}, 0, "Orvanta 2.0", nullptr},
        OptionCase{"UnknownOption", {"--colour"}, 2, nullptr, "Unknown option 'colour'"},
        // Qt's options beside ours still need no display for these.
        OptionCase{"HelpAmongQtOptions",
                   {"-style", "Fusion", "-platform", "xcb", "--help"},
                   0,
                   "Usage: orvanta [options]",
                   nullptr},
        OptionCase{"VersionAfterQtOptions",
                   {"-reverse", "-style=Fusion", "--version"},
                   0,
                   "Orvanta 2.0\n",
                   nullptr},
        OptionCase{"UnknownAmongQtOptions",
                   {"-style", "Fusion", "--colour"},
                   2,
                   nullptr,
                   "Unknown option 'colour'"},
        // What the user typed is quoted with its controls escaped.
        OptionCase{"ForgedLineInAnOption",
                   {"--x\nFAKE LINE\x1b[31m"},
                   2,
                   nullptr,
                   "x\\x0AFAKE LINE\\x1B[31m"}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

// --- no display --------------------------------------------------------

struct NoDisplayCase {
    const char* name;
    QStringList settings; // besides ORVANTA_PORT=sim
    QString names;        // what the line must name
};

void PrintTo(const NoDisplayCase& c, std::ostream* os)
{
    *os << c.name;
}

class NoDisplayCases : public ::testing::TestWithParam<NoDisplayCase> {};

// One line on standard error, exit status 1, no abort and none of Qt's own
// lines.
TEST_P(NoDisplayCases, OneLineAndExitStatusOne)
{
    const NoDisplayCase& c = GetParam();
    const Outcome run =
        RunOrvanta({}, QStringList{QStringLiteral("ORVANTA_PORT=sim")} + c.settings);
    ASSERT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith(QLatin1Char('\n')));
    EXPECT_TRUE(run.err.contains(c.names)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("QT_QPA_PLATFORM=offscreen")))
        << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoDisplayCases,
    ::testing::Values(
        NoDisplayCase{"NoVariableSet", {}, "neither DISPLAY nor WAYLAND_DISPLAY"},
        NoDisplayCase{"XcbWithoutDisplay", {"QT_QPA_PLATFORM=xcb"}, "DISPLAY is not set"},
        NoDisplayCase{"DeadXServer", {"DISPLAY=" + DeadDisplay()}, "\"" + DeadDisplay() + "\""},
        NoDisplayCase{"UnknownPlatform", {"QT_QPA_PLATFORM=bogus"}, "\"bogus\""}),
    [](const ::testing::TestParamInfo<NoDisplayCase>& info) {
        return std::string(info.param.name);
    });

// --- quit signals ------------------------------------------------------

// True once the process catches all three signals (its SigCgt mask in
// /proc), that is once the window is up and the handlers are in.
bool WaitForHandlers(qint64 pid, ChildProcess& process)
{
    const quint64 wanted =
        (1ULL << (SIGTERM - 1)) | (1ULL << (SIGINT - 1)) | (1ULL << (SIGHUP - 1));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(GenerousMs);
    while (std::chrono::steady_clock::now() < deadline && !process.Ended()) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("SigCgt:")
                    && (line.mid(7).trimmed().toULongLong(nullptr, 16) & wanted) == wanted)
                    return true;
            }
        }
        QThread::msleep(20);
    }
    return false;
}

class QuitSignalCases : public ::testing::TestWithParam<int> {};

// The signal closes the window as "Exit" does: exit status 0 and the six
// settings lines written (30 bytes) in the working folder.
TEST_P(QuitSignalCases, SavesTheSettingsAndExitsZero)
{
    QTemporaryDir folder;
    const QString settingsFile = QDir(folder.path()).filePath(QStringLiteral("Orvanta.ini"));
    ChildProcess process;
    Start(process, {},
          {QStringLiteral("ORVANTA_PORT=sim"), QStringLiteral("QT_QPA_PLATFORM=offscreen"),
           ConfigSetting(folder.path())},
          folder.path());
    ASSERT_TRUE(process.Running());
    const qint64 pid = process.Pid();
    ASSERT_TRUE(WaitForHandlers(pid, process)) << process.Errors();
    ASSERT_FALSE(QFileInfo::exists(settingsFile)) << "written before the signal";

    ASSERT_EQ(::kill(static_cast<pid_t>(pid), GetParam()), 0);
    const Outcome run = Finish(process);
    ASSERT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QFileInfo(settingsFile).size(), 30);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalCases, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             switch (info.param) {
                             case SIGTERM:
                                 return std::string("SIGTERM");
                             case SIGINT:
                                 return std::string("SIGINT");
                             default:
                                 return std::string("SIGHUP");
                             }
                         });

// --- Qt's own options ---------------------------------------------------

// Qt takes its options before ours are parsed: a style, the platform (so no
// display is needed), right-to-left, and our port, all together. The run is
// ended by SIGTERM as a user's desktop would end it.
TEST(QtOptions, TheProgramRunsWithQtsOptionsBesideOurs)
{
    QTemporaryDir folder;
    ChildProcess process;
    Start(process,
          {QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("-platform"),
           QStringLiteral("offscreen"), QStringLiteral("-reverse"), QStringLiteral("--port"),
           QStringLiteral("sim")},
          {ConfigSetting(folder.path())}, folder.path());
    ASSERT_TRUE(process.Running());
    ASSERT_TRUE(WaitForHandlers(process.Pid(), process)) << process.Errors();
    ASSERT_EQ(::kill(static_cast<pid_t>(process.Pid()), SIGTERM), 0);
    const Outcome run = Finish(process);
    ASSERT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QLatin1String("Unknown option"))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QLatin1String("Open Reader Port Failed")))
        << "--port sim was taken: " << run.err.toStdString();
    EXPECT_EQ(QFileInfo(QDir(folder.path()).filePath(QStringLiteral("Orvanta.ini"))).size(), 30);
}

// --- the port chosen last ------------------------------------------------

struct RememberedCase {
    const char* name;
    QStringList arguments;
    const char* errContains; // nullptr: no failed open
};

void PrintTo(const RememberedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RememberedPortCases : public ::testing::TestWithParam<RememberedCase> {};

// The port chosen last (the user's config file says "sim") is opened at the
// next start; --port still wins over it.
TEST_P(RememberedPortCases, TheNextStartOpensIt)
{
    const RememberedCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("config/orvanta")));
    QFile config(folder.path() + QStringLiteral("/config/orvanta/orvanta.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("[port]\nname=sim\n");
    config.close();

    ChildProcess process;
    Start(process, c.arguments,
          {QStringLiteral("QT_QPA_PLATFORM=offscreen"), ConfigSetting(folder.path())},
          folder.path());
    ASSERT_TRUE(process.Running());
    ASSERT_TRUE(WaitForHandlers(process.Pid(), process)) << process.Errors();
    ASSERT_EQ(::kill(static_cast<pid_t>(process.Pid()), SIGTERM), 0);
    const Outcome run = Finish(process);
    ASSERT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    if (c.errContains) {
        EXPECT_TRUE(run.err.contains(QLatin1String(c.errContains))) << run.err.toStdString();
    } else {
        EXPECT_FALSE(run.err.contains(QLatin1String("Open Reader Port Failed")))
            << run.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RememberedPortCases,
    ::testing::Values(RememberedCase{"Remembered", {}, nullptr},
                      RememberedCase{
                          "PortOptionWins",
                          {"--port", "/nonexistent/reader"},
                          "Open Reader Port Failed: /nonexistent/reader does not exist"}),
    [](const ::testing::TestParamInfo<RememberedCase>& info) {
        return std::string(info.param.name);
    });

} // namespace

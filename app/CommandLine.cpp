#include "app/CommandLine.h"

#include "ProgramVersion.h"
#include "text/ShownText.h"

#include <QCommandLineParser>

namespace {

constexpr char ProgramName[] = "orvanta";

// message quotes what the user typed: shown with its control characters
// escaped, so it cannot forge a line or send a terminal sequence.
QString UsageError(const QString& message)
{
    return QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
        .arg(QLatin1String(ProgramName),
             QString::fromStdString(EscapeControls(message.toStdString())));
}

// QCommandLineParser's text with the program named as a user types it (the
// parser would write "<executable_name>" before the application object
// exists, and the full path after).
QString HelpText(const QCommandLineParser& parser)
{
    QString text = parser.helpText();
    text.replace(0, text.indexOf(QLatin1Char('\n')),
                 QStringLiteral("Usage: %1 [options]").arg(QLatin1String(ProgramName)));
    return text;
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments, const QString& environmentPort)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Workbench for a USB 13.56 MHz RFID reader board.\n"
        "Without --port or ORVANTA_PORT it opens the port chosen last (Choose Port...),\n"
        "else the one FTDI serial port (of two or more, none is guessed). Qt's options\n"
        "(-style, -platform, "
        "-reverse ...) are taken as well."));
    const QCommandLineOption portOption(
        QStringLiteral("port"),
        QStringLiteral("Reader port: a serial port or pseudo-terminal path, or \"sim\" for the "
                       "built-in simulated board. Overrides ORVANTA_PORT."),
        QStringLiteral("PATH"));
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show this help and exit."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Show the version and exit."));
    parser.addOption(portOption);
    parser.addOption(helpOption);
    parser.addOption(versionOption);

    CommandLine result;
    if (!parser.parse(arguments)) {
        result.exitStatus = 2;
        result.standardError = UsageError(parser.errorText());
        return result;
    }
    if (parser.isSet(helpOption)) {
        result.exitStatus = 0;
        result.standardOutput = HelpText(parser);
        return result;
    }
    if (parser.isSet(versionOption)) {
        result.exitStatus = 0;
        result.standardOutput = QStringLiteral("%1 %2\n").arg(
            QLatin1String(ProgramVersion::Name), QLatin1String(ProgramVersion::Version));
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.exitStatus = 2;
        result.standardError = UsageError(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
        return result;
    }
    if (parser.isSet(portOption)) {
        result.port = parser.value(portOption);
        if (result.port.isEmpty()) {
            result.exitStatus = 2;
            result.standardError = UsageError(QStringLiteral("--port needs a path"));
        }
        return result;
    }
    result.port = environmentPort;
    return result;
}

QStringList ArgumentList(int argc, char** argv)
{
    QStringList list;
    list.reserve(argc);
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

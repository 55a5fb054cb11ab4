#pragma once

#include <QString>
#include <QStringList>

// The command line of orvanta, read before any application object exists,
// so that --help and --version work without a display.
//
//   --port PATH   the reader port, as ORVANTA_PORT names it ("sim" for the
//                 in-process simulated board); the option wins over the
//                 variable
//   -h, --help    usage on standard output, exit status 0
//   -v, --version "Orvanta 2.0" on standard output, exit status 0
//
// Anything else (an unknown option, a missing or empty port, an argument that
// is not an option) is a usage error: a message and a hint on standard
// error, exit status 2. Qt's own options (-style, -platform ...) are set apart
// before this parse (QtOptions.h).
struct CommandLine {
    static constexpr int Run = -1; // exitStatus when the program goes on

    int exitStatus = Run;
    QString standardOutput; // what to print before exiting
    QString standardError;
    QString port; // the reader port to use; empty: the first FTDI port
};

// arguments as in argv (the program's name first); environmentPort is the
// value of ORVANTA_PORT.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& environmentPort);

// argv as QStrings, in the locale's encoding.
QStringList ArgumentList(int argc, char** argv);

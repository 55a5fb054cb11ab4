#pragma once

// One row of a parity table: the same operation on two orvanta-reader-sim
// boards started alike, one driven through a window over its pseudo-terminal,
// the other through orvanta-cli. Both boards must end the same, and a refusal
// must be the same refusal in the same words.
#include "cli/tests/CliProcess.h"
#include "link/SerialPortDevice.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/ReaderSimProcess.h"

#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The window side of a row: a workbench over the board's pseudo-terminal.
struct PtyWorkbench {
    SerialPortDevice device;
    FakeWorkbench bench{device};

    explicit PtyWorkbench(const std::string& pty) : device(QString::fromStdString(pty)) {}
    // The text of the last box shown, or empty.
    QString Told() const
    {
        return bench.messages.ShownBoxes().empty() ? QString()
                                                   : bench.messages.ShownBoxes().back().text;
    }
};

// orvanta-cli on the board's port with the row's command.
inline CliResult RunCliOn(const ReaderSimProcess& board, const std::vector<std::string>& command)
{
    std::vector<std::string> arguments = {"--port", board.PtyPath()};
    arguments.insert(arguments.end(), command.begin(), command.end());
    return CliProcess::Run(arguments);
}

// Where the refusal's words stand in the window's last box: the whole text,
// or within it.
enum class ToldAs { Exactly, Within };

// The end of a row, from the boards' memory before and after each side: the
// same after both; a refusal wrote nothing, ended the program with a status
// other than 0 and was told in the same words by both; otherwise the
// operation changed the memory and the program ended with 0.
template <typename Memory>
void ExpectSameOutcome(const Memory& before, const Memory& byWindow, const Memory& byCli,
                       const QString& told, ToldAs toldAs, const CliResult& cli,
                       const char* refusal, const char* changedNothing)
{
    EXPECT_EQ(byWindow, byCli);
    if (refusal) {
        EXPECT_EQ(byWindow, before) << "a refusal writes nothing";
        EXPECT_NE(cli.exitStatus, 0);
        if (toldAs == ToldAs::Exactly)
            EXPECT_EQ(told, QString::fromUtf8(refusal));
        else
            EXPECT_TRUE(told.contains(QString::fromUtf8(refusal))) << told.toStdString();
        EXPECT_NE(cli.err.find(refusal), std::string::npos) << cli.err;
    } else {
        EXPECT_NE(byWindow, before) << changedNothing;
        EXPECT_EQ(cli.exitStatus, 0) << cli.err;
    }
}

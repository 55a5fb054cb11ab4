// The exit statuses of orvanta-cli, one table for the program, its --help
// and its manual page.
#pragma once

namespace ExitCode {
inline constexpr int Done = 0;
inline constexpr int Failed = 1;     // at the card or the board: no card, a NAK, another card
inline constexpr int Differ = 1;     // diff: the two dump files differ
inline constexpr int Usage = 2;      // the command line
inline constexpr int PortFailed = 3; // the port could not be opened (the cause is printed)
inline constexpr int FileFailed = 4; // a file could not be read or written, or the results
inline constexpr int Refused = 5;    // refused as unsafe, or not confirmed
inline constexpr int BoardGone = 6;  // the board went away while polling (without --reconnect)
inline constexpr int FeedFailed = 7; // the broker refused poll's login, or its spool failed
} // namespace ExitCode

// The table as --help prints it, one status a line.
inline constexpr char ExitCodeTable[] = "  0  done\n"
                                        "  1  the operation failed at the card or the board (no "
                                        "card, NAK, another card); diff: the dumps differ\n"
                                        "  2  usage: an unknown command or option, a bad value\n"
                                        "  3  the port could not be opened (the cause is printed)\n"
                                        "  4  a file could not be read or written, or the results "
                                        "not written\n"
                                        "  5  refused as unsafe (a one-way page without its "
                                        "option, a write not confirmed, a record that does not "
                                        "fit)\n"
                                        "  6  the board went away while polling (without "
                                        "--reconnect)\n"
                                        "  7  the broker refused poll's login, or its spool "
                                        "could not be written\n";

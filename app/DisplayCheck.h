#pragma once

#include <QString>

// A display for the GUI, checked before QApplication exists, so that a start
// without one ends with one line on standard error and exit status 1 instead
// of Qt's multi-line abort.
//
// Two guards:
// - MissingDisplay: the platform Qt would pick is X11 or Wayland (the
//   default, or QT_QPA_PLATFORM naming only xcb) and neither DISPLAY nor
//   WAYLAND_DISPLAY names a display. Decided from the environment alone.
// - PlatformFailureGuard: any other failure of the platform plugin while the
//   application object is built (a DISPLAY naming a dead or refusing
//   server, an unknown or broken QT_QPA_PLATFORM). Qt reports it as a fatal
//   message, which the guard turns into the same one line and exit status 1;
//   the plugin's own warnings before it are held back and printed only when
//   the start succeeds after all.

struct DisplayEnvironment {
    QString platform;       // QT_QPA_PLATFORM
    QString display;        // DISPLAY
    QString waylandDisplay; // WAYLAND_DISPLAY

    static DisplayEnvironment FromProcess();
};

inline constexpr int NoDisplayExitStatus = 1;

// The line to print (without its line end) when no display can be reached,
// or an empty string when the start may go on.
QString MissingDisplay(const DisplayEnvironment& environment);

// The line for a platform plugin that failed to start.
QString PlatformFailure(const DisplayEnvironment& environment);

// Held while QApplication is constructed.
class PlatformFailureGuard {
public:
    explicit PlatformFailureGuard(const DisplayEnvironment& environment);
    ~PlatformFailureGuard(); // prints the warnings it held, if any
    PlatformFailureGuard(const PlatformFailureGuard&) = delete;
    PlatformFailureGuard& operator=(const PlatformFailureGuard&) = delete;
};

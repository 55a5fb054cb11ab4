#pragma once

#include <QString>

class ReaderCommands;
class UsbLink;
class MessageBoxes;
class QMenu;

// A child window's log that takes the serial-debug text of the link (the
// Ultralight window's and Card Memory's have one), and how the main window's
// Log menu "Clear" and "Save Log As..." reach it.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void AppendLog(const QString& text) = 0;
    virtual void ClearLog() = 0;
    // The log's text as shown (for the Log menu's "Save Log As...").
    virtual QString LogText() const = 0;
};

// What a child window sees of the main window. The link-open flag, the check
// marks and the caption live in the main window's menu and title; these calls
// read and set them there, nothing keeps a copy.
class Workbench {
public:
    virtual ~Workbench() = default;

    virtual void SetCaption(const QString& caption) = 0;
    // True exactly when "Open Interface" (mnu_OpenReaderInterface) is disabled.
    virtual bool IsLinkOpen() const = 0;
    // Check mark of "ASCII" (mnu_ASCCI).
    virtual bool IsAsciiMode() const = 0;
    // Check mark of "Black Background" (mnu_Terminal_BlackBackround).
    virtual bool IsBlackBackground() const = 0;
    // Removes the check mark of "Serial Communication Debug" (mnu_LogSerialDebug).
    virtual void ClearSerialDebug() = 0;
    // Check mark of "Timestamps" (mnu_TerminalTimestamps).
    virtual bool IsTimestamps() const = 0;
    // The terminal's log file was closed: removes the check mark of "Log to
    // File..." (mnu_TerminalLogToFile) and shows message, when not empty, in
    // the message panel.
    virtual void TerminalLogStopped(const QString& message) = 0;

    virtual ReaderCommands& Reader() = 0;
    virtual UsbLink& Link() = 0;
    virtual MessageBoxes& Messages() = 0;

    // The Ultralight and Card Memory windows register their log while they
    // exist (nullptr to unregister). Serial-debug text written while none is
    // registered is dropped.
    virtual void SetLogSink(LogSink* sink) = 0;

    // A menu of the child window's own, shown in the menu bar before "Window"
    // for as long as the menu exists (the window owns it and it goes with it).
    virtual void OfferWindowMenu(QMenu* menu) = 0;
};

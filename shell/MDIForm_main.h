#pragma once

#include "link/UsbLink.h"
#include "shell/ChildWindowFactory.h"
#include "shell/Workbench.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Form_Info;
class PortInfoBar;
class ReaderPort;
class Form_Terminal;
class QAction;
class QIODevice;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;

// The program's frame: menus, a workspace with one child window at a time and
// a four-panel status bar. Its menu marks are the program's state: which child
// window is shown, the terminal's mode and colours, the serial-debug flag and,
// through the enabled state of "Open Interface", whether the link is open.
class MDIForm_main final : public QMainWindow, public Workbench, public SerialDebugLog {
    Q_OBJECT

public:
    // The Window entries, in the order of the menu and of the settings file.
    enum ChildWindow {
        TerminalWindow,
        UltraLightWindow,
        ShowCardsWindow,
        AccessControlWindow,
        CardMemoryWindow,
    };
    static constexpr int ChildWindowCount = 5;
    // The first four have a mark in the settings file; Card Memory has none.
    static constexpr int StoredChildWindowCount = 4;

    MDIForm_main(UsbLink& link, ReaderCommands& reader, MessageBoxes& messages,
                 ChildWindowFactories factories, QWidget* parent = nullptr);
    // Closes a child window that still exists, then CloseLink once more: the
    // end of the program.
    ~MDIForm_main() override;

    // Start-up: settings, Open Interface, the first checked Window entry.
    void Load();

    void LoadSettings();
    // LoadSettings from a device that is already open for reading: the
    // settings file, or any bytes standing in for it.
    void LoadSettingsFrom(QIODevice& file);
    void SaveSettings();
    void OpenInterface();
    void CloseInterface();
    void ShowChildWindow(ChildWindow which);

    // The reader port's life (open, close, the replug look-up), which this
    // window shows.
    ReaderPort& Port() { return *port_; }
    // Where "Choose Port..." puts the user's choice (the device layer's);
    // without one the entry does nothing.
    void SetPortSelection(PortSelection* ports);
    // "Choose Port...": the port dialog; "Open" uses its choice at once.
    void ChoosePort();
    // The port from now on (remembered for the next start when stable):
    // closes an open link and opens the new port.
    void UsePort(const std::string& port, bool stable);
    // Whether a board that was unplugged is being watched for.
    bool WatchingForReplug() const;
    // A note about the port in the message panel (beside what it says).
    void NotePort(const QString& note);

    // Hours and minutes in the system's short time format (the time panel).
    static QString ClockTimeFormat();

    // The child window that exists, or nullptr.
    QWidget* ShownChildWindow() const;
    Form_Terminal* Terminal() const;
    // The About window while it is open, or nullptr.
    Form_Info* About() const;

    // Workbench
    void SetCaption(const QString& caption) override;
    bool IsLinkOpen() const override;
    bool IsAsciiMode() const override;
    bool IsBlackBackground() const override;
    void ClearSerialDebug() override;
    bool IsTimestamps() const override;
    void TerminalLogStopped(const QString& message) override;
    ReaderCommands& Reader() override { return reader_; }
    UsbLink& Link() override { return link_; }
    MessageBoxes& Messages() override { return messages_; }
    void SetLogSink(LogSink* sink) override { logSink_ = sink; }
    void OfferWindowMenu(QMenu* menu) override;

    // SerialDebugLog: the flag is the mark of mnu_LogSerialDebug, read at each
    // call; the text goes to the registered log, or nowhere.
    bool SerialDebugEnabled() const override;
    void WriteSerialDebug(const QString& text) override;

    QMenu* const mnu_File;
    QAction* const mnu_Exit;
    QMenu* const mnu_Reader;
    QAction* const mnu_OpenReaderInterface;
    QAction* const mnu_CloseReaderInterface;
    QAction* const mnu_ReaderSeperator;
    QAction* const mnu_ChoosePort;
    QMenu* const mnu_TerminalDisplay;
    QAction* const mnu_Terminal_BlackBackround;
    QAction* const mnu_Seperator3;
    QAction* const mnu_ASCCI;
    QAction* const mnu_HEX;
    QAction* const mnu_DisplaySeperator;
    QAction* const mnu_TerminaDisplayClear;
    QAction* const mnu_TerminalLogToFile;
    QAction* const mnu_TerminalTimestamps;
    QMenu* const mnu_Log;
    QAction* const mnu_LogSerialDebug;
    QAction* const mnu_Seperator2;
    QAction* const mnu_LogClear;
    QAction* const mnu_LogSaveAs;
    QMenu* const mnu_Window;
    QAction* const mnu_ShowTerminaWindow;
    QAction* const mnu_ShowMifareUltraLightWindow;
    QAction* const mnu_ShowAllCards;
    QAction* const mnu_ShowAccessControl;
    // Not in the settings file: shown at exit, it is stored as the
    // "Mifare UltraLight" mark.
    QAction* const mnu_ShowCardMemory;
    QMenu* const mnu_Help;
    QAction* const mnu_About;

    // Over the workspace: why the port did not open, and what to do.
    PortInfoBar* const Bar_Port;
    QMdiArea* const Workspace;
    // StatusBar1's four panels: message, "  Reader Connected  ", date, time.
    QLabel* const Panel_Message;
    QLabel* const Panel_ReaderConnected;
    QLabel* const Panel_Date;
    QLabel* const Panel_Time;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct ChildSlot {
        QAction* entry;
        ChildWindowFactory factory;
        bool terminalMenuVisible;
        bool logMenuVisible;
        std::uint8_t controlCode; // the code the window sends when it is created
        QPointer<QMdiSubWindow> subWindow;
        QPointer<QWidget> window;
    };

    void BuildStatusBar();
    void BuildCentre();
    // What the port told: the panels, the bar and the Reader menu's entries.
    void ConnectPort();
    void ShowOpenFailure(const QString& cause, bool offerSimulatedBoard);
    void ShowLinkOpen(const QString& shownPort, bool again);
    void ShowLinkClosed();
    // The control code of the child window shown, or -1.
    int ShownControlCode() const;
    // Ctrl+Tab and Ctrl+Shift+Tab: the window step entries on in the Window
    // menu (1 the next, -1 the one before), round from the end to the start.
    void ShowNeighbourWindow(int step);
    // Standard shortcuts on the actions of the child window shown.
    void AssignShortcuts();
    void ConnectMenus();
    void CloseChildWindow(ChildSlot& slot);
    void SetDisplayMode(bool ascii);
    void ToggleBlackBackground();
    // "Log to File...": checked, asks for the file and starts the terminal's
    // log; unchecked, closes it.
    void ToggleTerminalLog();
    // "Save Log As...": the registered log's text to a file the user picks.
    void SaveLogAs();
    void ShowAbout();
    // Applies the fields read (true: the field is "0"); fewer than six means
    // the file ended or failed early, which checks "Terminal" and "ASCII".
    void ApplySettings(const std::vector<bool>& zeroFields);
    void UpdateClock();
    // The six marks of the settings file, in file order ("ASCII" last).
    std::array<QAction*, 6> SettingsEntries() const;

    UsbLink& link_;
    ReaderCommands& reader_;
    MessageBoxes& messages_;
    std::array<ChildSlot, ChildWindowCount> children_;
    LogSink* logSink_ = nullptr;
    QPointer<Form_Info> about_;
    QTimer* const clock_;
    ReaderPort* const port_;
    // The child windows' menus, and what carries a shortcut of theirs now.
    QList<QPointer<QMenu>> offeredMenus_;
    QList<QPointer<QObject>> shortcutHolders_;
};

#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

// A bar over the child window that says why the reader port did not open and
// what to do, with the actions that help: "Choose Port..." always, "Use
// Simulated Board" where no FTDI port was found, and a button that hides it.
// The status bar's "Open Reader Port Failed" stays as it is; this bar is
// beside it, where the user looks.
class PortInfoBar final : public QFrame {
    Q_OBJECT

public:
    explicit PortInfoBar(QWidget* parent = nullptr);

    // Shows the bar with the cause and remedy (already made safe to show).
    void ShowFailure(const QString& causeAndRemedy, bool offerSimulatedBoard);

    QLabel* const Label_Cause;
    QPushButton* const Command_ChoosePort;
    QPushButton* const Command_UseSimulatedBoard;
    QPushButton* const Command_Dismiss;

signals:
    void ChoosePortRequested();
    void SimulatedBoardRequested();
};

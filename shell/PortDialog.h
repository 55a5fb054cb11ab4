#pragma once

#include "link/PortList.h"

#include <QDialog>
#include <vector>

class QDialogButtonBox;
class QLineEdit;
class QListWidget;

// "Choose Port...": the serial ports (PortList.h) and the simulated board,
// the port in use preselected, and its name in an editable field below, for a
// port the list cannot show (a pseudo-terminal, a symbolic link). "Open" (the
// default) accepts, "Cancel" (Escape) leaves everything as it was.
class PortDialog final : public QDialog {
    Q_OBJECT

public:
    // current: the port in use, as --port, ORVANTA_PORT or the last choice
    // named it (empty: the first FTDI port).
    PortDialog(std::vector<PortEntry> entries, const std::string& current,
               QWidget* parent = nullptr);

    // The port to open: the field's text.
    std::string ChosenPort() const;
    // Whether that is one of the listed entries with a stable name (a by-id
    // name or the simulated board), worth remembering for the next start.
    bool ChosenPortIsStable() const;

    QListWidget* const List_Ports;
    QLineEdit* const Text_PortName;
    QDialogButtonBox* const Buttons;

private:
    void ShowEntry(int row);
    // The name field shows name with its control characters escaped; taken
    // unchanged, it stands for name itself.
    void ShowName(const std::string& name);

    std::vector<PortEntry> entries_;
    std::string fieldName_;
    QString fieldShown_;
};

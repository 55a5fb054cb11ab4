#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "About Orvanta": a fixed-size, modeless window centred on its owner, with no
// minimise, maximise or close box; "OK" closes and destroys it.
class Form_Info final : public QDialog {
    Q_OBJECT

public:
    explicit Form_Info(QWidget* owner);

    // Centres the window on its owner (or leaves it where it is without one).
    void CentreOnOwner();

    QLabel* const Picture1;
    QLabel* const Label3;
    QLabel* const Label2;
    QPushButton* const Command_OK;
};

#pragma once

#include <QString>

class QWidget;

// The message boxes the windows show, behind a seam so tests can answer them.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // Title "Orvanta" when the caller gives none.
    static QString ApplicationTitle() { return QStringLiteral("Orvanta"); }

    // An information box with OK only.
    virtual void Inform(QWidget* parent, const QString& title, const QString& text) = 0;
    // A warning box with OK and Cancel, exclamation icon, Cancel the default,
    // brought to the front. True when the user chose OK.
    virtual bool ConfirmWarning(QWidget* parent, const QString& title, const QString& text) = 0;

    // A file to save to or to open, chosen by the user; empty when cancelled.
    // filter as QFileDialog takes it ("CSV files (*.csv)"). Without a chooser
    // every choice is cancelled.
    virtual QString ChooseSaveFile(QWidget*, const QString& /*title*/, const QString& /*filter*/)
    {
        return {};
    }
    virtual QString ChooseOpenFile(QWidget*, const QString& /*title*/, const QString& /*filter*/)
    {
        return {};
    }
};

// The production boxes, with QMessageBox.
class QtMessageBoxes final : public MessageBoxes {
public:
    void Inform(QWidget* parent, const QString& title, const QString& text) override;
    bool ConfirmWarning(QWidget* parent, const QString& title, const QString& text) override;
    QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& filter) override;
    QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& filter) override;
};

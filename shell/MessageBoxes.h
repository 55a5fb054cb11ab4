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
    // A save dialog; the chosen path, or an empty string when the user
    // cancelled. confirmReplace: ask before an existing file is chosen.
    virtual QString ChooseSaveFile(QWidget* parent, const QString& title, bool confirmReplace) = 0;

    // An open dialog; the chosen path, or an empty string when the user
    // cancelled.
    virtual QString ChooseOpenFile(QWidget* parent, const QString& title) = 0;
};

// The production boxes, with QMessageBox.
class QtMessageBoxes final : public MessageBoxes {
public:
    void Inform(QWidget* parent, const QString& title, const QString& text) override;
    bool ConfirmWarning(QWidget* parent, const QString& title, const QString& text) override;
    QString ChooseSaveFile(QWidget* parent, const QString& title, bool confirmReplace) override;

    QString ChooseOpenFile(QWidget* parent, const QString& title) override;
};

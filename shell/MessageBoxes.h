#pragma once

#include <QString>

class QWidget;

// What a file dialog offers beyond its title: where it opens, the name it
// proposes, the name filter ("CSV files (*.csv);;All files (*)"), the suffix
// it adds to a name typed without one, and for saving, whether it asks
// before an existing file is chosen.
struct FileDialogRequest {
    QString title;
    QString folder;       // empty: the dialog's own choice
    QString proposedName; // saving only; empty for none
    QString filter;
    QString suffix; // without the dot; empty for none
    bool confirmReplace = true;
};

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

    // The same dialogs with the request's folder, name, filter and suffix.
    // Without an override they are the plain dialogs above.
    virtual QString ChooseFileToSave(QWidget* parent, const FileDialogRequest& request)
    {
        return ChooseSaveFile(parent, request.title, request.confirmReplace);
    }
    virtual QString ChooseFileToOpen(QWidget* parent, const FileDialogRequest& request)
    {
        return ChooseOpenFile(parent, request.title);
    }
};

// The production boxes, with QMessageBox.
class QtMessageBoxes final : public MessageBoxes {
public:
    void Inform(QWidget* parent, const QString& title, const QString& text) override;
    bool ConfirmWarning(QWidget* parent, const QString& title, const QString& text) override;
    QString ChooseSaveFile(QWidget* parent, const QString& title, bool confirmReplace) override;

    QString ChooseOpenFile(QWidget* parent, const QString& title) override;
    QString ChooseFileToSave(QWidget* parent, const FileDialogRequest& request) override;
    QString ChooseFileToOpen(QWidget* parent, const FileDialogRequest& request) override;
};

#pragma once

#include <QString>
#include <QStringList>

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
    // A save dialog that offers the file types of filters ("Proxmark3 JSON
    // (*.json)"), selected chosen first, with proposedName filled in, opened
    // in folder (empty: the dialog's own choice), and asks before an
    // existing file is replaced. The chosen path (empty when
    // the user cancelled) and the index of the file type chosen (-1 when
    // the dialog cannot tell). Without an override: ChooseSaveFile.
    struct SaveChoice {
        QString path;
        int filter = -1;
    };
    virtual SaveChoice ChooseSaveFileOfType(QWidget* parent, const QString& title,
                                            const QStringList& filters, int selected,
                                            const QString& proposedName, const QString& folder)
    {
        (void)filters;
        (void)selected;
        (void)proposedName;
        (void)folder;
        return {ChooseSaveFile(parent, title, true), -1};
    }
    // An open dialog that shows the files of filters, opened in folder.
    // Without an override: ChooseOpenFile.
    virtual QString ChooseOpenFileOfType(QWidget* parent, const QString& title,
                                         const QStringList& filters, const QString& folder)
    {
        (void)filters;
        (void)folder;
        return ChooseOpenFile(parent, title);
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
    SaveChoice ChooseSaveFileOfType(QWidget* parent, const QString& title,
                                    const QStringList& filters, int selected,
                                    const QString& proposedName, const QString& folder) override;
    QString ChooseOpenFileOfType(QWidget* parent, const QString& title, const QStringList& filters,
                                 const QString& folder) override;
};

#include "shell/MessageBoxes.h"

#include <QFileDialog>
#include <QMessageBox>

void QtMessageBoxes::Inform(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText); // what a file, a tag or the board says is never markup
    box.exec();
}

bool QtMessageBoxes::ConfirmWarning(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.show();
    box.raise();
    box.activateWindow();
    return box.exec() == QMessageBox::Ok;
}

QString QtMessageBoxes::ChooseSaveFile(QWidget* parent, const QString& title, bool confirmReplace)
{
    return QFileDialog::getSaveFileName(parent, title, QString(), QString(), nullptr,
                                        confirmReplace ? QFileDialog::Options()
                                                       : QFileDialog::DontConfirmOverwrite);
}

QString QtMessageBoxes::ChooseOpenFile(QWidget* parent, const QString& title)
{
    return QFileDialog::getOpenFileName(parent, title);
}

namespace {
// Filter and suffix before the name, so the filter does not change the
// proposed name.
void Prepare(QFileDialog& dialog, const FileDialogRequest& request)
{
    if (!request.filter.isEmpty())
        dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.suffix);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
}

QString Exec(QFileDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}
} // namespace

QString QtMessageBoxes::ChooseFileToSave(QWidget* parent, const FileDialogRequest& request)
{
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmReplace);
    Prepare(dialog, request);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    return Exec(dialog);
}

QString QtMessageBoxes::ChooseFileToOpen(QWidget* parent, const FileDialogRequest& request)
{
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    Prepare(dialog, request);
    return Exec(dialog);
}

MessageBoxes::SaveChoice QtMessageBoxes::ChooseSaveFileOfType(QWidget* parent, const QString& title,
                                                              const QStringList& filters,
                                                              int selected,
                                                              const QString& proposedName)
{
    QFileDialog dialog(parent, title, proposedName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (selected >= 0 && selected < filters.size())
        dialog.selectNameFilter(filters[selected]);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(),
            static_cast<int>(filters.indexOf(dialog.selectedNameFilter()))};
}

QString QtMessageBoxes::ChooseOpenFileOfType(QWidget* parent, const QString& title,
                                             const QStringList& filters)
{
    return QFileDialog::getOpenFileName(parent, title, QString(),
                                        filters.join(QStringLiteral(";;")));
}

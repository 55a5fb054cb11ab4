// The file actions' dialogs: the suffix a name typed without one gets, the
// folder each action remembers in the user's config file, the proposed
// names, and Qt's own dialog set up from a request.
#include "shell/FileDialogs.h"
#include "shell/MessageBoxes.h"
#include "shell/UserConfig.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {
// Answers each file dialog with the next queued path and keeps its request.
class AnsweringBoxes final : public MessageBoxes {
public:
    std::deque<QString> answers;
    std::vector<FileDialogRequest> requests;

    void Inform(QWidget*, const QString&, const QString&) override {}
    bool ConfirmWarning(QWidget*, const QString&, const QString&) override { return false; }
    QString ChooseSaveFile(QWidget*, const QString&, bool) override { return {}; }
    QString ChooseOpenFile(QWidget*, const QString&) override { return {}; }
    QString ChooseFileToSave(QWidget*, const FileDialogRequest& request) override
    {
        return Answer(request);
    }
    QString ChooseFileToOpen(QWidget*, const FileDialogRequest& request) override
    {
        return Answer(request);
    }

private:
    QString Answer(const FileDialogRequest& request)
    {
        requests.push_back(request);
        if (answers.empty())
            return {};
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// The user's config folder in a private temporary folder for each test.
class FileDialogs : public ::testing::Test {
protected:
    QTemporaryDir config;
    QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    AnsweringBoxes boxes;

    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    }
    void TearDown() override
    {
        if (saved.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", saved);
    }
};
} // namespace

TEST_F(FileDialogs, TheSuffixIsAddedOnlyToANameWithoutOne)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/data/history", "/data/history.csv"},
        {"/data/history.", "/data/history.csv"},
        {"/data/history.txt", "/data/history.txt"},
        {"/data/cards.2026.csv", "/data/cards.2026.csv"},
        {"/data.d/history", "/data.d/history.csv"}, // a dot in the folder is no suffix
    };
    for (const auto& [typed, saved] : cases) {
        boxes.answers.push_back(QLatin1String(typed));
        EXPECT_EQ(ChooseFileToSave(boxes, nullptr, FileActions::ExportHistory(), QString()),
                  QLatin1String(saved));
    }
    // A file that exists without a suffix was picked, not typed.
    const QString existing = config.filePath(QStringLiteral("history"));
    ASSERT_TRUE(QFile(existing).open(QIODevice::WriteOnly));
    boxes.answers.push_back(existing);
    EXPECT_EQ(ChooseFileToSave(boxes, nullptr, FileActions::ExportHistory(), QString()), existing);
    // Opening takes the file as it is.
    boxes.answers.push_back(QStringLiteral("/data/backup"));
    EXPECT_EQ(ChooseFileToOpen(boxes, nullptr, FileActions::RestoreEeprom()),
              QStringLiteral("/data/backup"));
}

TEST_F(FileDialogs, EachActionOpensInTheFolderOfItsLastFile)
{
    const QString history = config.filePath(QStringLiteral("exports"));
    const QString backups = config.filePath(QStringLiteral("backups"));

    // Nothing remembered yet; a cancelled dialog remembers nothing.
    EXPECT_TRUE(
        ChooseFileToSave(boxes, nullptr, FileActions::ExportHistory(), QString()).isEmpty());
    EXPECT_EQ(boxes.requests.back().folder, QString());

    boxes.answers = {history + QStringLiteral("/week1.csv"),
                     backups + QStringLiteral("/reader.bin")};
    ChooseFileToSave(boxes, nullptr, FileActions::ExportHistory(), QString());
    ChooseFileToSave(boxes, nullptr, FileActions::BackUpEeprom(), QString());

    ChooseFileToSave(boxes, nullptr, FileActions::ExportHistory(), QString());
    EXPECT_EQ(boxes.requests.back().folder, history);
    ChooseFileToOpen(boxes, nullptr, FileActions::RestoreEeprom()); // reads what Back Up wrote
    EXPECT_EQ(boxes.requests.back().folder, backups);
    ChooseFileToSave(boxes, nullptr, FileActions::SaveLogAs(), QString());
    EXPECT_EQ(boxes.requests.back().folder, QString()) << "another action, its own folder";

    // Kept in the user's config file, group [folders], for the next start.
    QSettings file(config.filePath(QStringLiteral("orvanta/orvanta.conf")), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("folders/history")).toString(), history);
    EXPECT_EQ(file.value(QStringLiteral("folders/eeprom")).toString(), backups);
}

TEST_F(FileDialogs, ProposedNamesAndTheRequestOfEachAction)
{
    const QDateTime time(QDate(2026, 12, 30), QTime(14, 28, 5), Qt::LocalTime);
    EXPECT_EQ(NameByTime(QStringLiteral("card-history"), time, QStringLiteral("csv")),
              QStringLiteral("card-history-20261230-142805.csv"));

    ChooseFileToSave(boxes, nullptr, FileActions::TerminalLogToFile(), QStringLiteral("t.log"));
    const FileDialogRequest& log = boxes.requests.back();
    EXPECT_EQ(log.title, QStringLiteral("Log to File"));
    EXPECT_EQ(log.proposedName, QStringLiteral("t.log"));
    EXPECT_FALSE(log.confirmReplace) << "the log appends to a file that exists";
    EXPECT_TRUE(log.filter.contains(QStringLiteral("(*.log)")));
    EXPECT_TRUE(log.filter.endsWith(QStringLiteral("All files (*)")));
}

// Qt's own dialog opens where the request says, with its name, filter and
// suffix: a name typed without a suffix comes back with it.
TEST_F(FileDialogs, QtsDialogTakesTheRequest)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FileDialogRequest request;
    request.title = QStringLiteral("Export History");
    request.folder = folder.path();
    request.proposedName = QStringLiteral("card-history-20261230-142805.csv");
    request.filter = QStringLiteral("CSV files (*.csv);;All files (*)");
    request.suffix = QStringLiteral("csv");

    QFileDialog* seen = nullptr;
    QString shownName;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        poll.stop();
        seen = dialog;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        shownName = name != nullptr ? name->text() : QString();
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
        EXPECT_EQ(dialog->nameFilters(), (QStringList{QStringLiteral("CSV files (*.csv)"),
                                                      QStringLiteral("All files (*)")}));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export History"));
        if (name != nullptr)
            name->setText(QStringLiteral("week1"));
        QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
    });
    poll.start();
    // A dialog the poll never finds is closed, so the test fails instead of hanging.
    QTimer::singleShot(30000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    QtMessageBoxes qt;
    const QString chosen = qt.ChooseFileToSave(nullptr, request);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(shownName, request.proposedName);
    EXPECT_EQ(chosen, QDir(folder.path()).filePath(QStringLiteral("week1.csv")));
}

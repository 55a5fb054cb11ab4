// The card history of the Show Cards window over the in-process simulated
// board, with a clock the test moves, and the Cards menu's export and copies.
#include "sim/ReaderBoard.h"
#include "sim/SimDevice.h"

#include "cards/HistoryExport.h"
#include "polling/Form_ShowCards.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FakeWorkbench.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {
using sim::CardKind;
using sim::MakeCard;

const ByteBuffer Uid1K{0x50, 0x2B, 0x3C, 0x4D};
const ByteBuffer UidUltralight{0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
const sim::CardProfile Card1K = MakeCard(CardKind::Classic1K, Uid1K);
const sim::CardProfile CardUltralight = MakeCard(CardKind::Ultralight, UidUltralight);

const QDateTime Start(QDate(2026, 3, 14), QTime(9, 26, 53, 589), QTimeZone::utc());

// Rows of a CSV file as Python's csv module reads them; empty when python3
// is missing or fails.
std::vector<QStringList> PythonCsvRows(const QString& path)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return {};
    const ChildResult run =
        ChildProcess::Run(python.toStdString(), {"-c",
                                                 "import csv, json, sys\n"
                                                 "with open(sys.argv[1], newline='') as f:\n"
                                                 "    print(json.dumps(list(csv.reader(f))))\n",
                                                 path.toStdString()});
    if (run.exitCode != 0)
        return {};
    std::vector<QStringList> rows;
    for (const QJsonValue& row :
         QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).array()) {
        QStringList fields;
        for (const QJsonValue& field : row.toArray())
            fields << field.toString();
        rows.push_back(fields);
    }
    return rows;
}

bool HavePython()
{
    return !QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty();
}
} // namespace

class CardHistoryOverSim : public ::testing::Test {
protected:
    SimDevice device{SimDevice::Options{SimDevice::Clock::Virtual, false, 0}};
    FakeWorkbench bench{device};
    std::unique_ptr<Form_ShowCards> window;
    QDateTime now = Start;

    void SetUp() override
    {
        ASSERT_TRUE(bench.OpenLink());
        window = std::make_unique<Form_ShowCards>(bench, nullptr);
        window->resize(900, 600);
        window->show();
        window->UseHistory(CardHistory([this] { return now; }));
    }

    // One tick, a second after the last.
    void Tick()
    {
        now = now.addSecs(1);
        window->PollCards();
    }
    void Place(const sim::CardProfile& card)
    {
        ASSERT_EQ(device.Board().PlaceCard(card), sim::PlaceResult::Placed);
    }
    void Remove(const ByteBuffer& uid) { ASSERT_TRUE(device.Board().RemoveCard(uid)); }

    QTableView* Table() const
    {
        return window->findChild<QTableView*>(QStringLiteral("Table_History"));
    }
    int Rows() const { return Table()->model()->rowCount(); }
    QStringList Row(int row) const
    {
        const QAbstractItemModel* model = Table()->model();
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        return cells;
    }
    QMenu* CardsMenu() const
    {
        return bench.windowMenus.empty() ? nullptr : bench.windowMenus.front().data();
    }
    QAction* Entry(const char* name) const
    {
        return CardsMenu()->findChild<QAction*>(QLatin1String(name));
    }
};

TEST_F(CardHistoryOverSim, ACardCountsOnceEachTimeItEntersTheField)
{
    Place(Card1K);
    Tick(); // 1 s: the 1K card comes
    Tick(); // 2 s: still there
    const auto& entries = window->History().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].uid.Bytes(), Uid1K);
    EXPECT_EQ(entries[0].typeName, QStringLiteral("Philips Mifare 1K"));
    EXPECT_EQ(entries[0].timesSeen, 1);
    EXPECT_EQ(entries[0].firstSeen, Start.addSecs(1));
    EXPECT_EQ(entries[0].lastSeen, Start.addSecs(2));
    EXPECT_TRUE(entries[0].isNew);

    Remove(Uid1K);
    Tick(); // 3 s: gone
    EXPECT_FALSE(entries[0].isNew);
    EXPECT_EQ(entries[0].lastSeen, Start.addSecs(2));

    Place(Card1K);
    Place(CardUltralight);
    Tick(); // 4 s: the 1K card again, the Ultralight for the first time
    Tick(); // 5 s
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].timesSeen, 2);
    EXPECT_FALSE(entries[0].isNew) << "seen before: not new when it comes back";
    EXPECT_EQ(entries[0].firstSeen, Start.addSecs(1));
    EXPECT_EQ(entries[0].lastSeen, Start.addSecs(5));
    EXPECT_EQ(entries[1].uid.Bytes(), UidUltralight);
    EXPECT_EQ(entries[1].timesSeen, 1);
    EXPECT_TRUE(entries[1].isNew);
    EXPECT_EQ(entries[1].firstSeen, Start.addSecs(4));

    // The table shows the same, the card list keeps its lines.
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Row(0), (QStringList{"50 2B 3C 4D", "Philips Mifare 1K", "2026-03-14 09:26:54",
                                   "2026-03-14 09:26:58", "2", ""}));
    EXPECT_EQ(Row(1), (QStringList{"04 11 22 33 44 55 66", "Philips Mifare Ultra Light",
                                   "2026-03-14 09:26:57", "2026-03-14 09:26:58", "1", "new"}));
    EXPECT_EQ(Table()->model()->headerData(4, Qt::Horizontal).toString(),
              QStringLiteral("Times seen"));
    EXPECT_EQ(window->findChild<QPlainTextEdit*>(QStringLiteral("Text_Log"))->toPlainText(),
              QStringLiteral("Philips Mifare 1K      UID: 50 2B 3C 4D \n"
                             "Philips Mifare Ultra Light      UID: 04 11 22 33 44 55 66 \n"));
}

TEST_F(CardHistoryOverSim, TheMenuComesAndGoesWithTheWindow)
{
    ASSERT_EQ(bench.windowMenus.size(), 1u);
    ASSERT_NE(CardsMenu(), nullptr);
    EXPECT_EQ(CardsMenu()->title(), QStringLiteral("Cards"));
    QStringList captions;
    for (QAction* action : CardsMenu()->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions, (QStringList{"Export History...", "Clear History", "-", "Copy UID",
                                     "Add to Reader List"}));
    window.reset();
    EXPECT_TRUE(bench.windowMenus.front().isNull());
}

TEST_F(CardHistoryOverSim, ClearHistoryStartsAgainFromTheCardsPresent)
{
    Place(Card1K);
    Tick();
    Remove(Uid1K);
    Tick();
    Place(Card1K);
    Tick();
    ASSERT_EQ(window->History().Entries().at(0).timesSeen, 2);

    // A history that holds cards is cleared only when the user says so.
    bench.messages.QueueConfirm(false);
    Entry("mnu_ClearHistory")->trigger();
    ASSERT_EQ(bench.messages.ShownBoxes().size(), 1u);
    EXPECT_EQ(bench.messages.ShownBoxes().front().kind, QStringLiteral("confirm"));
    EXPECT_EQ(
        bench.messages.ShownBoxes().front().text,
        QStringLiteral("Clear the card history? Cards in it: 1. They cannot be brought back."));
    EXPECT_EQ(Rows(), 1) << "Cancel keeps the history";
    bench.messages.QueueConfirm(true);
    Entry("mnu_ClearHistory")->trigger();
    EXPECT_TRUE(window->History().Entries().empty());
    EXPECT_EQ(Rows(), 0);
    // An empty history asks nothing.
    bench.messages.Clear();
    Entry("mnu_ClearHistory")->trigger();
    EXPECT_TRUE(bench.messages.ShownBoxes().empty());

    Tick();
    ASSERT_EQ(window->History().Entries().size(), 1u);
    EXPECT_EQ(window->History().Entries()[0].timesSeen, 1);
    EXPECT_EQ(window->History().Entries()[0].firstSeen, now);
}

TEST_F(CardHistoryOverSim, CopyUidGivesTheSelectedRowInEachForm)
{
    Place(Card1K);
    Place(CardUltralight);
    Tick();
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("untouched"));
    Entry("mnu_CopyUidSpaced")->trigger();
    EXPECT_EQ(clipboard->text(), QStringLiteral("untouched")) << "no row selected";

    struct Case {
        int row;
        const char* entry;
        const char* copied;
    };
    const Case cases[] = {
        {0, "mnu_CopyUidSpaced", "50 2B 3C 4D"},
        {0, "mnu_CopyUidPlain", "502B3C4D"},
        {0, "mnu_CopyUidDecimal", "1345010765"},
        {1, "mnu_CopyUidSpaced", "04 11 22 33 44 55 66"},
        {1, "mnu_CopyUidPlain", "04112233445566"},
        {1, "mnu_CopyUidDecimal", "1144738493519206"},
        // By hand: the bytes reversed; Wiegand 26 takes 2B (43) and 3C4D (15437).
        {0, "mnu_CopyUidReversedHex", "4D3C2B50"},
        {0, "mnu_CopyUidWiegand26", "043,15437"},
        // A 7-byte UID has no Wiegand number: the clipboard keeps what it had.
        {1, "mnu_CopyUidWiegand26", "043,15437"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Table()->selectRow(c.row);
        CardsMenu()->findChild<QAction*>(QLatin1String(c.entry))->trigger();
        EXPECT_EQ(clipboard->text(), QLatin1String(c.copied));
    }
}

// Entries that act on a row are greyed while no row is selected, and a copy
// form the selected UID has none of is greyed too; in the Cards menu and in
// the row's own menu alike.
TEST_F(CardHistoryOverSim, RowEntriesAreEnabledOnlyForASelectedRow)
{
    QMenu* copy = CardsMenu()->findChild<QMenu*>(QStringLiteral("mnu_CopyUid"));
    ASSERT_NE(copy, nullptr);
    const auto enabled = [&](const char* name) {
        return copy->findChild<QAction*>(QLatin1String(name))->isEnabled();
    };
    EXPECT_FALSE(copy->menuAction()->isEnabled()) << "empty history";
    EXPECT_FALSE(Entry("mnu_AddToReaderList")->isEnabled()) << "empty history";

    Place(Card1K);
    Place(CardUltralight);
    Tick();
    EXPECT_FALSE(copy->menuAction()->isEnabled()) << "rows, none selected";
    EXPECT_FALSE(Entry("mnu_AddToReaderList")->isEnabled()) << "rows, none selected";

    const struct {
        int row;
        bool wiegand; // a 4-byte UID has Wiegand numbers, a 7-byte one none
    } rows[] = {{0, true}, {1, false}, {0, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        Table()->selectRow(r.row);
        EXPECT_TRUE(copy->menuAction()->isEnabled());
        EXPECT_TRUE(Entry("mnu_AddToReaderList")->isEnabled());
        EXPECT_TRUE(enabled("mnu_CopyUidSpaced"));
        EXPECT_TRUE(enabled("mnu_CopyUidDecimal"));
        for (const char* name : {"mnu_CopyUidWiegand26", "mnu_CopyUidWiegand26Bits",
                                 "mnu_CopyUidWiegand34", "mnu_CopyUidWiegand34Bits"})
            EXPECT_EQ(enabled(name), r.wiegand) << name;
    }

    // The row's own menu, opened on the first row with the second selected.
    Table()->selectRow(1);
    bool checked = false;
    QTimer::singleShot(0, window.get(), [&] {
        auto* menu = window->findChild<QMenu*>(QStringLiteral("mnu_HistoryRow"));
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> entries = menu->actions();
        ASSERT_EQ(entries.size(), 2);
        EXPECT_TRUE(entries.at(0)->isEnabled());
        EXPECT_TRUE(entries.at(1)->isEnabled());
        EXPECT_FALSE(entries.at(0)->menu()->actions().at(7)->isEnabled()) << "Wiegand 26";
        checked = true;
        menu->close();
    });
    emit Table()->customContextMenuRequested(
        Table()->visualRect(Table()->model()->index(0, 0)).center());
    EXPECT_TRUE(checked);

    Table()->clearSelection();
    EXPECT_FALSE(copy->menuAction()->isEnabled());
    EXPECT_FALSE(Entry("mnu_AddToReaderList")->isEnabled());
    Table()->selectRow(0);
    bench.messages.QueueConfirm(true);
    Entry("mnu_ClearHistory")->trigger();
    EXPECT_FALSE(copy->menuAction()->isEnabled()) << "its row cleared";
    EXPECT_FALSE(Entry("mnu_AddToReaderList")->isEnabled()) << "its row cleared";
}

// The main window's factory keeps one history for every Show Cards window it
// makes: switching to another window and back shows the cards seen so far.
TEST(ShowCardsKeptHistory, AWindowMadeAgainShowsTheHistorySoFar)
{
    SimDevice device{SimDevice::Options{SimDevice::Clock::Virtual, false, 0}};
    FakeWorkbench bench{device};
    ASSERT_TRUE(bench.OpenLink());
    ASSERT_EQ(device.Board().PlaceCard(Card1K), sim::PlaceResult::Placed);
    const ChildWindowFactory factory = Form_ShowCards::KeepingHistory();

    std::unique_ptr<QWidget> first(factory(bench, nullptr));
    auto* cards = qobject_cast<Form_ShowCards*>(first.get());
    ASSERT_NE(cards, nullptr);
    cards->PollCards();
    ASSERT_EQ(cards->History().Size(), 1);
    first->close();
    first.reset();

    std::unique_ptr<QWidget> again(factory(bench, nullptr));
    auto* shown = again->findChild<QTableView*>(QStringLiteral("Table_History"));
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->model()->rowCount(), 1);
    EXPECT_EQ(shown->model()->index(0, 0).data().toString(), QStringLiteral("50 2B 3C 4D"));

    // Another factory, another history: nothing shared between programs.
    std::unique_ptr<QWidget> other(Form_ShowCards::KeepingHistory()(bench, nullptr));
    EXPECT_EQ(other->findChild<QTableView*>(QStringLiteral("Table_History"))->model()->rowCount(),
              0);
}

TEST_F(CardHistoryOverSim, AtItsBoundTheOldestGoWithOneStatusLineAndTheSelectionStaysOnItsCard)
{
    const ByteBuffer Uid4K{0x10, 0x20, 0x30, 0x40};
    window->UseHistory(CardHistory([this] { return now; }, 2));
    const auto* status = window->findChild<QLabel*>(QStringLiteral("Label_HistoryStatus"));
    ASSERT_NE(status, nullptr);
    Place(Card1K);
    Tick();
    Remove(Uid1K);
    Place(CardUltralight);
    Tick();
    EXPECT_EQ(status->text(), QString()) << "nothing dropped yet";
    Table()->selectRow(1);
    ASSERT_EQ(window->SelectedUid(), UidUltralight);

    Remove(UidUltralight);
    Place(MakeCard(CardKind::Classic4K, Uid4K));
    Tick();
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Row(0).at(0), QStringLiteral("04 11 22 33 44 55 66"));
    EXPECT_EQ(Row(1).at(0), QStringLiteral("10 20 30 40"));
    EXPECT_EQ(window->SelectedUid(), UidUltralight) << "the selection moved up with its row";
    const QString line = status->text();
    EXPECT_EQ(
        line,
        QStringLiteral(
            "The history holds at most 2 cards: the oldest 1 make room for new ones at a time."));

    Remove(Uid4K);
    Place(Card1K);
    Tick();
    EXPECT_EQ(status->text(), line) << "one line, not one per card dropped";
    EXPECT_EQ(window->SelectedUid(), Uid4K) << "its card was dropped: the next row is selected";

    bench.messages.QueueConfirm(true);
    Entry("mnu_ClearHistory")->trigger();
    EXPECT_EQ(status->text(), QString());
}

TEST(UidText, DecimalIsTheBigEndianNumberOfAnyLength)
{
    const std::pair<ByteBuffer, const char*> cases[] = {
        {{}, "0"},
        {{0x00}, "0"},
        {{0x01, 0x00}, "256"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "18446744073709551615"},
        {{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, "4722366482869645213696"},
    };
    for (const auto& [uid, decimal] : cases)
        EXPECT_EQ(UidText(uid, UidForm::Decimal), QLatin1String(decimal));
}

TEST_F(CardHistoryOverSim, ExportedHistoryReadsBackAsTheSameRows)
{
    if (!HavePython())
        GTEST_SKIP() << "python3 not found";
    Place(Card1K);
    Tick();
    Remove(Uid1K);
    Place(CardUltralight);
    Tick();
    Place(Card1K);
    Tick();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("history.csv"));
    bench.messages.QueueSaveFile(path);
    Entry("mnu_ExportHistory")->trigger();
    ASSERT_EQ(bench.messages.ShownBoxes().size(), 1u) << "only the file choice";
    EXPECT_EQ(bench.messages.ShownBoxes()[0].kind, QStringLiteral("save, confirm replace"));

    // The UID forms worked out by hand from the bytes (the definitions in
    // cards/UidForms.h); the Wiegand number's comma makes its field quoted.
    const std::vector<QStringList> expected{
        {"UID", "Card type", "First seen", "Last seen", "Times seen", "Hex without Spaces",
         "Decimal", "Reversed Hex", "Reversed Decimal", "10-Digit Decimal", "8H10D",
         "Wiegand 26-Bit Facility and Card", "Wiegand 26-Bit Frame",
         "Wiegand 34-Bit Facility and Card", "Wiegand 34-Bit Frame"},
        {"50 2B 3C 4D", "Philips Mifare 1K", "2026-03-14T09:26:54.589Z", "2026-03-14T09:26:56.589Z",
         "2", "502B3C4D", "1345010765", "4D3C2B50", "1295788880", "1345010765", "1345010765",
         "043,15437", "00010101100111100010011011", "20523,15437",
         "0010100000010101100111100010011011"},
        {"04 11 22 33 44 55 66", "Philips Mifare Ultra Light", "2026-03-14T09:26:55.589Z",
         "2026-03-14T09:26:56.589Z", "1", "04112233445566", "1144738493519206", "66554433221104",
         "28804199028494596", "0068231731", "0860116326", "", "", "", ""},
    };
    EXPECT_EQ(PythonCsvRows(path), expected);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith(
        "UID,Card type,First seen,Last seen,Times seen,Hex without Spaces,"));
}

TEST(CsvRow, QuotedFieldsReadBackWhole)
{
    if (!HavePython())
        GTEST_SKIP() << "python3 not found";
    const std::vector<QStringList> rows{
        {"plain", "with, comma", "with \"quotes\"", ""},
        {"line\r\nend", "\"", ",", "trailing space "},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("rows.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QStringList& row : rows)
        file.write(CsvRow(row).toUtf8());
    file.close();
    EXPECT_EQ(CsvRow({"a", "b"}), QStringLiteral("a,b\r\n"));
    EXPECT_EQ(PythonCsvRows(path), rows);
}

#pragma once

#include "cards/CardHistory.h"
#include "cards/HistoryExport.h"
#include "shell/ChildWindowFactory.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class FilledShape;
class HistoryTableModel;
class QGroupBox;
class QLabel;
class QMenu;
class QTableView;
class QPlainTextEdit;
class QTimer;
class Workbench;

// The Show Cards window: lists every ISO 14443 Type A card in the reader's
// field, one line per card, renewed four times a second. The constructor runs
// the creation steps; closing stops the timer and sends nothing.
class Form_ShowCards final : public QWidget {
    Q_OBJECT

public:
    static constexpr int PollIntervalMs = 250;
    // A tick lists at most this many cards, so a field that never runs dry
    // cannot hold the window.
    static constexpr int MaxCardsPerTick = 16;

    // A window with a history of its own, which goes with it.
    Form_ShowCards(Workbench& workbench, QWidget* parent);
    // A window that shows and records a history it shares with its caller:
    // a window made again with it shows the history so far.
    Form_ShowCards(Workbench& workbench, std::shared_ptr<CardHistory> keptHistory, QWidget* parent);
    // The table and its model go first, while the history they show and
    // the entries they enable still exist.
    ~Form_ShowCards() override;

    // The main window's factory for this window: every window it makes
    // shares one history, kept while the factory or a window exists.
    static ChildWindowFactory KeepingHistory();

    // One tick of the timer: blinks the lamp, rewrites the card list and
    // records the pass in the history.
    void PollCards();

    // The history the table shows.
    const CardHistory& History() const { return history_; }
    // Puts another history in its place (a test's clock or bound).
    void UseHistory(CardHistory history);
    // The UID of the row selected in the history table, none without one.
    std::optional<ByteBuffer> SelectedUid() const;

    // The "Cards" menu's entries.
    void ExportHistory();
    void ClearHistory();
    void CopyUid(UidForm form);
    // Puts the selected rows' cards into the reader's UID list.
    void AddToReaderList();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void Load();
    void AppendToList(const QString& line);
    void CreateHistoryTable();
    void CreateCardsMenu();
    // The keyboard's way through the window: Tab in reading order.
    void SetTabOrder();
    void AddCopyEntries(QMenu* copy);
    void ShowRowMenu(const QPoint& position);
    std::vector<ByteBuffer> SelectedUids() const;
    void ShowHistoryStatus();
    // Entries that act on the selected row are enabled only with one.
    void EnableRowEntries();
    void EnableRowEntries(QMenu* copy, QAction* addToReaderList) const;
    // Copy entries of the forms the selected UID has none of are disabled.
    void EnableCopyForms(QMenu* copy) const;

    Workbench& workbench_;
    QGroupBox* Frame_CardPolling = nullptr;
    QLabel* Label10 = nullptr;
    FilledShape* Shape1 = nullptr;
    FilledShape* Shape_PollStatus = nullptr;
    QPlainTextEdit* Text_Log = nullptr;
    QTimer* Timer_ShowCards = nullptr;
    QTableView* Table_History = nullptr;
    QLabel* Label_HistoryStatus = nullptr;
    QMenu* mnu_Cards = nullptr;
    QMenu* mnu_CopyUid = nullptr;
    QAction* mnu_AddToReaderList = nullptr;
    std::shared_ptr<CardHistory> keptHistory_; // the window's own, or shared with its maker
    CardHistory& history_;
    HistoryTableModel* historyModel_ = nullptr;
};

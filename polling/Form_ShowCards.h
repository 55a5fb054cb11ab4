#pragma once

#include "cards/CardHistory.h"
#include "cards/HistoryExport.h"

#include <QWidget>

class FilledShape;
class QGroupBox;
class QLabel;
class QMenu;
class QTableWidget;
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

    Form_ShowCards(Workbench& workbench, QWidget* parent);

    // One tick of the timer: blinks the lamp, rewrites the card list and
    // records the pass in the history.
    void PollCards();

    // The history the table shows; a test may give it its own clock.
    CardHistory& History() { return history_; }

    // The "Cards" menu's entries.
    void ExportHistory();
    void ClearHistory();
    void CopyUid(UidForm form);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void Load();
    void AppendToList(const QString& line);
    void CreateHistoryTable();
    void CreateCardsMenu();
    void ShowHistory();

    Workbench& workbench_;
    QGroupBox* Frame_CardPolling = nullptr;
    QLabel* Label10 = nullptr;
    FilledShape* Shape1 = nullptr;
    FilledShape* Shape_PollStatus = nullptr;
    QPlainTextEdit* Text_Log = nullptr;
    QTimer* Timer_ShowCards = nullptr;
    QTableWidget* Table_History = nullptr;
    QMenu* mnu_Cards = nullptr;
    CardHistory history_;
};

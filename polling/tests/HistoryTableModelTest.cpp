// The card history's bound and what a pass tells the table's views: only
// the rows that changed, each step before the history takes it.
#include "polling/HistoryTableModel.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A card with the 4-byte UID id 2B 3C 4D (ATQA 04 00, SAK 08).
FoundCard Card(std::uint8_t id)
{
    return {{0x04, 0x00, 0x00}, {id, 0x2B, 0x3C, 0x4D, 0, 0, 0, 0, 0}, 4, 0x08};
}

std::vector<FoundCard> Pass(std::initializer_list<std::uint8_t> ids)
{
    std::vector<FoundCard> cards;
    for (std::uint8_t id : ids)
        cards.push_back(Card(id));
    return cards;
}

// The first UID byte of every entry, in order.
std::vector<int> Ids(const CardHistory& history)
{
    std::vector<int> ids;
    for (const CardHistory::Entry& entry : history.Entries())
        ids.push_back(entry.uid.bytes[0]);
    return ids;
}

// What the views heard while it lived, in order: "removed 0-0",
// "inserted 2-2", "changed 1", "reset".
class ViewRecord {
public:
    explicit ViewRecord(QAbstractItemModel& model)
    {
        QObject* const context = &context_;
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, context,
                         [this](auto&, int first, int last) {
                             heard.push_back("removed " + Range(first, last));
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, context,
                         [this](auto&, int first, int last) {
                             heard.push_back("inserted " + Range(first, last));
                         });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, context,
                         [this](const QModelIndex& from, const QModelIndex& to) {
                             heard.push_back(from.row() == to.row()
                                                 ? "changed " + std::to_string(from.row())
                                                 : "changed " + Range(from.row(), to.row()));
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, context,
                         [this] { heard.push_back("reset"); });
    }
    std::vector<std::string> heard;

private:
    QObject context_; // destroyed first, and the connections with it
    static std::string Range(int first, int last)
    {
        return std::to_string(first) + "-" + std::to_string(last);
    }
};
} // namespace

TEST(CardHistoryBound, TheOldestGoFirstAndTheBoundHoldsWhenACardOfThePassIsAmongThem)
{
    struct Step {
        const char* what;
        std::vector<FoundCard> pass;
        std::vector<int> ids; // after the pass, oldest first
        std::uint64_t dropped;
    };
    const Step steps[] = {
        {"three cards fill it", Pass({1, 2, 3}), {1, 2, 3}, 0},
        {"a fourth drops the oldest", Pass({4}), {2, 3, 4}, 1},
        {"two more drop two", Pass({5, 6}), {4, 5, 6}, 3},
        {"one held and one new: only the oldest goes", Pass({6, 7}), {5, 6, 7}, 4},
        // Card 5 is the oldest and in the pass: dropping it makes it new
        // again, so a second entry goes to make room for it.
        {"the oldest held and one new", Pass({5, 8}), {7, 5, 8}, 6},
        {"the dropped card comes back as a new entry", Pass({2}), {5, 8, 2}, 7},
    };
    CardHistory history({}, 3);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        history.Record(step.pass);
        EXPECT_EQ(Ids(history), step.ids);
        EXPECT_EQ(history.Dropped(), step.dropped);
    }
    EXPECT_EQ(history.Entries().front().timesSeen, 1) << "card 5 counted afresh";
    EXPECT_TRUE(history.Entries().back().isNew);

    history.Clear();
    EXPECT_EQ(history.Dropped(), 0u);
    history.Record(Pass({2}));
    EXPECT_EQ(Ids(history), std::vector<int>{2});
}

TEST(CardHistoryBound, AHundredthOfTheBoundGoesAtOnce)
{
    CardHistory history({}, 200);
    for (int id = 0; id < 200; ++id)
        history.Record(Pass({static_cast<std::uint8_t>(id)}));
    ASSERT_EQ(history.Size(), 200);
    EXPECT_EQ(history.Dropped(), 0u);
    history.Record(Pass({200}));
    EXPECT_EQ(history.Size(), 199);
    EXPECT_EQ(history.Dropped(), 2u);
    EXPECT_EQ(history.Entries().front().uid.bytes[0], 2);
    history.Record(Pass({201}));
    EXPECT_EQ(history.Size(), 200) << "room left from the last drop";
    EXPECT_EQ(history.Dropped(), 2u);
}

TEST(HistoryTableModel, APassTellsTheViewsOnlyTheRowsItChanged)
{
    struct Step {
        const char* what;
        std::vector<FoundCard> pass;
        std::vector<std::string> heard;
    };
    const Step steps[] = {
        {"a card comes", Pass({1}), {"inserted 0-0"}},
        {"it stays", Pass({1}), {"changed 0"}},
        {"another comes as it leaves", Pass({2}), {"inserted 1-1", "changed 0"}},
        {"the field empties", Pass({}), {"changed 1"}},
        {"nothing changes", Pass({}), {}},
        {"the first card again", Pass({1}), {"changed 0"}},
        {"a third card: the bound is reached", Pass({1, 3}), {"inserted 2-2", "changed 0"}},
        {"a fourth drops the oldest first",
         Pass({3, 4}),
         {"removed 0-0", "inserted 2-2", "changed 1"}},
        {"the oldest in the pass goes and comes back",
         Pass({2, 5}),
         {"removed 0-1", "inserted 1-2", "changed 0"}},
    };
    CardHistory history({}, 3);
    HistoryTableModel model(history);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ViewRecord record(model);
        model.Record(step.pass);
        EXPECT_EQ(record.heard, step.heard);
        EXPECT_EQ(model.rowCount(), history.Size());
    }
    EXPECT_EQ(model.index(0, HistoryTableModel::UidColumn).data().toString(),
              QStringLiteral("04 2B 3C 4D"));
    EXPECT_EQ(model.index(1, HistoryTableModel::NewColumn).data().toString(),
              QStringLiteral("new"));
    EXPECT_EQ(model.UidAt(2), (ByteBuffer{0x05, 0x2B, 0x3C, 0x4D}));
    EXPECT_EQ(model.UidAt(3), std::nullopt);
    EXPECT_EQ(model.UidAt(-1), std::nullopt);
}

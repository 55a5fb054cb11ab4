// The keyboard in every window: Tab goes through the fields a user can reach
// in reading order (top to bottom, left to right within a row, the fields of
// a frame together before the next frame), reaches every one of them and
// leaves none it entered; and every dialog closes with Enter on its default
// button and with Escape.
#include "tests/windows/EveryWindow.h"

#include "shell/Form_Info.h"
#include "shell/PortDialog.h"
#include "sim/CardProfile.h"
#include "sim/DemoField.h"
#include "sim/ReaderBoard.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace {

// Rectangles of two neighbours may touch or overlap by a pixel or two.
constexpr int Slack = 2;

QRect RectIn(const QWidget* widget, const QWidget* root)
{
    return QRect(widget->mapTo(root, QPoint(0, 0)), widget->size());
}

// The frame a field belongs to (nullptr: none, the field stands alone).
const QGroupBox* GroupOf(const QWidget* widget, const QWidget* root)
{
    for (const QWidget* up = widget->parentWidget(); up != nullptr && up != root;
         up = up->parentWidget())
        if (const auto* group = qobject_cast<const QGroupBox*>(up))
            return group;
    return nullptr;
}

// A field Tab stops at: shown, enabled, taking focus by Tab, and not a part
// that passes its focus on (a drop-down list's or a spin box's line edit).
bool TakesTab(const QWidget* widget, const QWidget* root)
{
    if (!widget->isVisibleTo(root) || !widget->isEnabled() || widget->focusProxy() != nullptr
        || !(widget->focusPolicy() & Qt::TabFocus))
        return false;
    for (const QWidget* up = widget->parentWidget(); up != nullptr && up != root;
         up = up->parentWidget())
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up))
            return false;
    return true;
}

std::string Name(const QWidget* widget)
{
    const QString name = widget->objectName();
    return name.isEmpty() ? std::string(widget->metaObject()->className()) : name.toStdString();
}

// Whether `next` comes after `previous` when reading: on a lower row, or on
// the same row further right. Between frames a new column may start higher
// up, to the right of the frame before.
bool ComesAfter(const QRect& previous, const QRect& next, bool newFrame)
{
    const bool below = next.top() >= previous.bottom() - Slack;
    const bool sameRow =
        next.top() <= previous.bottom() - Slack && next.bottom() >= previous.top() + Slack;
    const bool right = next.left() >= previous.right() - Slack;
    return below || (right && (sameRow || newFrame));
}

// The rectangle that orders a field against the one before: its frame's
// where the two lie in different frames, else its own.
QRect Unit(const QWidget* field, bool newFrame, const QWidget* root)
{
    const QGroupBox* group = GroupOf(field, root);
    return newFrame && group != nullptr ? RectIn(group, root) : RectIn(field, root);
}

// Shift+Tab from the first field goes the same way back: the last field,
// then each one before it, to the first again.
QString BackTabOffenders(QWidget* root, const std::vector<QWidget*>& walked)
{
    walked.front()->setFocus(Qt::BacktabFocusReason);
    std::vector<QWidget*> back;
    const int presses = 2 * static_cast<int>(root->window()->findChildren<QWidget*>().size());
    for (int press = 0; press < presses && back.size() < walked.size(); ++press) {
        QWidget* const from = QApplication::focusWidget();
        QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* const to = QApplication::focusWidget();
        if (to == from && walked.size() > 1)
            return QString::fromStdString("Shift+Tab stays in " + Name(from));
        if (root->isAncestorOf(to))
            back.push_back(to);
    }
    std::vector<QWidget*> expected(walked.rbegin(), walked.rend() - 1);
    expected.push_back(walked.front());
    if (back == expected)
        return {};
    QStringList names;
    for (QWidget* widget : back)
        names << QString::fromStdString(Name(widget));
    return QStringLiteral("Shift+Tab goes ") + names.join(QStringLiteral(", "));
}

// Presses Tab from the first field of root's focus chain until the focus is
// back there, and lists what is out of order, unreached or holds on to Tab.
// The focus may pass through fields outside root (those of the main window
// around a child window); they are not looked at.
std::string TabOrderOffenders(QWidget* root)
{
    std::vector<QWidget*> expected;
    for (QWidget* widget = root->nextInFocusChain(); widget != root;
         widget = widget->nextInFocusChain())
        if (root->isAncestorOf(widget) && TakesTab(widget, root))
            expected.push_back(widget);
    if (expected.empty())
        return "no field takes Tab";

    QStringList offenders;
    QWidget* const first = expected.front();
    first->setFocus(Qt::TabFocusReason);
    if (QApplication::focusWidget() != first)
        return "the focus does not go to " + Name(first);

    std::vector<QWidget*> walked{first};
    std::set<const QGroupBox*> leftGroups;
    // Every field of the whole window, outside root too, at most twice.
    const int presses = 2 * static_cast<int>(root->window()->findChildren<QWidget*>().size());
    for (int press = 0; press < presses; ++press) {
        QWidget* const from = QApplication::focusWidget();
        QTest::keyClick(from, Qt::Key_Tab);
        QWidget* const to = QApplication::focusWidget();
        if (to == from && expected.size() == 1)
            break; // the only field: Tab has nowhere else to go
        if (to == nullptr || to == from) {
            offenders << QString::fromStdString("Tab stays in " + Name(from));
            break;
        }
        if (to == first)
            break;
        if (!root->isAncestorOf(to))
            continue;
        if (std::find(walked.begin(), walked.end(), to) != walked.end()) {
            offenders << QString::fromStdString("Tab comes back to " + Name(to));
            break;
        }
        QWidget* const previous = walked.back();
        const QGroupBox* const previousGroup = GroupOf(previous, root);
        const QGroupBox* const group = GroupOf(to, root);
        const bool newFrame = group != previousGroup;
        if (newFrame)
            leftGroups.insert(previousGroup);
        if (newFrame && group != nullptr && leftGroups.count(group) > 0)
            offenders << QString::fromStdString(Name(to) + " after its frame was left");
        else if (!ComesAfter(Unit(previous, newFrame, root), Unit(to, newFrame, root), newFrame))
            offenders << QString::fromStdString(Name(previous) + " -> " + Name(to));
        walked.push_back(to);
    }
    for (QWidget* widget : expected)
        if (std::find(walked.begin(), walked.end(), widget) == walked.end())
            offenders << QString::fromStdString(Name(widget) + " not reached");
    if (offenders.isEmpty())
        return BackTabOffenders(root, walked).toStdString();
    return offenders.join(QLatin1Char('\n')).toStdString();
}

// A dialog over the main window takes the keyboard once it is the active
// window; the offscreen platform makes it so only when asked.
bool Activate(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 10000);
}

struct ShownEveryWindow : ::testing::Test {
    void SetUp() override
    {
        sim::PlaceDemoField(every.device.Board());
        every.window.resize(1024, 720);
        every.window.show();
        ASSERT_TRUE(Activate(&every.window));
        every.window.OpenInterface();
    }

    // Rows in the tables, so that one keeping Tab to move between its cells
    // would show.
    void FillTables(QWidget* child)
    {
        if (auto* showCards = qobject_cast<Form_ShowCards*>(child))
            showCards->PollCards();
        if (auto* cardMemory = qobject_cast<Form_CardMemory*>(child)) {
            // The Ultralight alone, for the Classic card would answer first.
            sim::ReaderBoard& board = every.device.Board();
            board.RemoveAllCards();
            board.PlaceCard(sim::MakeCard(sim::CardKind::Ultralight,
                                          {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}));
            cardMemory->RunReadCard();
        }
    }

    EveryWindow every;
};

TEST_F(ShownEveryWindow, TabGoesThroughEveryFieldInReadingOrder)
{
    for (const auto& [which, name] : EveryWindow::ChildWindows) {
        SCOPED_TRACE(name);
        every.window.ShowChildWindow(which);
        QWidget* const child = every.window.ShownChildWindow();
        ASSERT_NE(child, nullptr);
        FillTables(child);
        for (const QTableView* table : child->findChildren<QTableView*>())
            ASSERT_GT(table->model()->rowCount(), 0) << table->objectName().toStdString();
        EXPECT_EQ(TabOrderOffenders(child), "");
    }

    every.window.findChild<QAction*>(QStringLiteral("mnu_About"))->trigger();
    QPointer<Form_Info> about = every.window.About();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(Activate(about));
    EXPECT_EQ(TabOrderOffenders(about), "");
    about->close();

    PortDialog ports({{"/dev/serial/by-id/usb-FTDI_A50285BI-if00-port0",
                       "usb-FTDI_A50285BI-if00-port0 (/dev/ttyUSB0)", true, true},
                      {"sim", SimulatedPortText, false, true}},
                     "sim", &every.window);
    ports.show();
    ASSERT_TRUE(Activate(&ports));
    EXPECT_EQ(TabOrderOffenders(&ports), "");
}

// The main window's dialogs: one default button, which Enter presses
// wherever the focus is, and Escape closes the dialog as its Cancel would.
// (The message boxes are answered the same way in MessageBoxesTest.)
TEST_F(ShownEveryWindow, EveryDialogClosesWithEnterOnItsDefaultButtonAndWithEscape)
{
    struct Case {
        const char* dialog;
        std::function<QDialog*()> open;
        const char* defaultButton;
        const char* focus; // the field the key is pressed in; nullptr: where the dialog put it
        Qt::Key key;
        std::optional<int> result; // none: the dialog reports no answer
    };
    const auto about = [this]() -> QDialog* {
        every.window.findChild<QAction*>(QStringLiteral("mnu_About"))->trigger();
        return every.window.About();
    };
    const auto ports = [this]() -> QDialog* {
        auto* dialog =
            new PortDialog({{"sim", SimulatedPortText, false, true}}, "sim", &every.window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        return dialog;
    };
    const Case cases[] = {
        {"About", about, "Command_OK", nullptr, Qt::Key_Return, std::nullopt},
        {"About", about, "Command_OK", nullptr, Qt::Key_Escape, std::nullopt},
        {"Choose Port", ports, "Open", nullptr, Qt::Key_Return, QDialog::Accepted},
        {"Choose Port", ports, "Open", "Text_PortName", Qt::Key_Return, QDialog::Accepted},
        {"Choose Port", ports, "Open", "Text_PortName", Qt::Key_Escape, QDialog::Rejected},
        {"Choose Port", ports, "Open", nullptr, Qt::Key_Escape, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + (c.key == Qt::Key_Return ? " Enter" : " Escape")
                     + " in " + (c.focus != nullptr ? c.focus : "the first field"));
        QPointer<QDialog> dialog = c.open();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(Activate(dialog));
        QStringList defaults;
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isDefault())
                defaults << (button->objectName().isEmpty() ? button->text()
                                                            : button->objectName());
        EXPECT_EQ(defaults.join(QLatin1Char(' ')).toStdString(), c.defaultButton);

        int result = -1;
        QObject::connect(dialog, &QDialog::finished, dialog, [&result](int r) { result = r; });
        if (c.focus != nullptr)
            dialog->findChild<QWidget*>(QLatin1String(c.focus))->setFocus(Qt::TabFocusReason);
        QWidget* const focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        ASSERT_EQ(focus->window(), dialog.data());
        if (c.focus != nullptr) {
            ASSERT_EQ(focus->objectName(), QLatin1String(c.focus));
        }
        QTest::keyClick(focus, c.key);
        EXPECT_TRUE(dialog.isNull() || !dialog->isVisible()) << "left open";
        if (c.result) {
            EXPECT_EQ(result, *c.result);
        }
        if (dialog)
            dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

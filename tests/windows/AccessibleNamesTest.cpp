// Every window as assistive technology sees it: each edit field, list,
// table, tree and drop-down list a user can reach has a name of its own (the
// label beside it), so a screen reader says what the field is for. Qt falls
// back to the title of a field's frame, which does not tell two fields
// apart, so a name shared by two fields of a window counts as none.
#include "tests/windows/EveryWindow.h"

#include "shell/Form_Info.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <vector>

namespace {
bool IsField(const QWidget* widget)
{
    if (qobject_cast<const QHeaderView*>(widget)) // its sections carry the names
        return false;
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
           || qobject_cast<const QTextEdit*>(widget)
           || qobject_cast<const QAbstractItemView*>(widget)
           || qobject_cast<const QComboBox*>(widget)
           || qobject_cast<const QAbstractSpinBox*>(widget);
}

// Parts of a combo box (its line edit, its popup list) or of a spin box
// (its line edit) speak through it.
bool InsideCompound(const QWidget* widget)
{
    for (const QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget())
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up)
            || up->inherits("QComboBoxPrivateContainer"))
            return true;
    return false;
}

QString Describe(const QWidget* widget, const QString& name)
{
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ')
           + widget->objectName() + QStringLiteral(" \"") + name + QLatin1Char('"');
}

// The fields a user can reach (shown, taking focus) without a name of their own.
std::string UnnamedIn(QWidget* root)
{
    QMap<QString, QList<const QWidget*>> byName;
    QStringList unnamed;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!IsField(widget) || InsideCompound(widget) || !widget->isVisibleTo(root)
            || widget->focusPolicy() == Qt::NoFocus)
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        const QString name =
            accessible != nullptr ? accessible->text(QAccessible::Name).trimmed() : QString();
        // On Linux Qt gives a drop-down list its current entry as its name and
        // leaves its label to the labelled-by relation; it needs one of those
        // or a name set for it.
        const auto* combo = qobject_cast<const QComboBox*>(widget);
        const bool comboNamed = combo != nullptr
                                && (!combo->accessibleName().isEmpty()
                                    || !accessible->relations(QAccessible::Label).isEmpty());
        if (name.isEmpty() || (combo != nullptr && !comboNamed))
            unnamed << Describe(widget, name);
        else if (combo == nullptr)
            byName[name] << widget;
    }
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        if (it.value().size() > 1)
            for (const QWidget* widget : it.value())
                unnamed << Describe(widget, it.key()) + QStringLiteral(" (shared)");
    unnamed.sort();
    return unnamed.join(QLatin1Char('\n')).toStdString();
}
} // namespace

TEST(AccessibleNames, EveryFieldOfEveryWindowHasANameOfItsOwn)
{
    EveryWindow every;
    every.CheckEachChildWindow({1024, 720},
                               [&](QWidget*) { EXPECT_EQ(UnnamedIn(&every.window), ""); });

    every.window.findChild<QAction*>(QStringLiteral("mnu_About"))->trigger();
    ASSERT_NE(every.window.About(), nullptr);
    EXPECT_EQ(UnnamedIn(every.window.About()), "");
}

namespace {
// The menus as the program's users know them: the bar's captions and each
// menu's entries (separators left out), as the words stand.
struct MenuNames {
    const char* menu;
    std::vector<const char*> entries;
};
const MenuNames ContractMenus[] = {
    {"File", {"Exit"}},
    {"MF RC522 Reader", {"Open Interface", "Close Interface", "Choose Port..."}},
    {"Terminal", {"Black Background", "ASCII", "HEX", "Clear", "Log to File...", "Timestamps"}},
    {"Log", {"Serial Communication Debug", "Clear", "Save Log As..."}},
    {"Window",
     {"Terminal", "Mifare UltraLight", "Show All Cards", "Access Control", "Card Memory"}},
    {"Help", {"About"}},
};

// What assistive technology reads for the accessible's children, separators
// left out.
QStringList ChildNames(QAccessibleInterface* accessible)
{
    QStringList names;
    for (int i = 0; accessible != nullptr && i < accessible->childCount(); ++i) {
        QAccessibleInterface* child = accessible->child(i);
        if (child != nullptr && child->role() != QAccessible::Separator)
            names << child->text(QAccessible::Name);
    }
    return names;
}

// The captions among actions without a mnemonic or with one a neighbour
// before them has, separators left out.
std::string WithoutOwnMnemonic(const QList<QAction*>& actions)
{
    QStringList letters, offenders;
    for (const QAction* action : actions) {
        if (action->isSeparator())
            continue;
        const QString letter = QKeySequence::mnemonic(action->text()).toString().right(1).toLower();
        if (letter.isEmpty() || letters.contains(letter))
            offenders << action->text();
        letters << letter;
    }
    return offenders.join(QStringLiteral(", ")).toStdString();
}

QStringList Captions(const std::vector<const char*>& captions)
{
    QStringList list;
    for (const char* caption : captions)
        list << QLatin1String(caption);
    return list;
}
} // namespace

// Every menu of the bar and every entry of the main window's menus has a
// mnemonic of its own among its neighbours, Alt and its letter open the
// menu, and the name assistive technology reads is still the caption as it
// stands (the '&' shows only as the underline while Alt is held).
TEST(AccessibleNames, MenusHaveMnemonicsAndKeepTheirNames)
{
    EveryWindow every;
    MDIForm_main& window = every.window;
    window.resize(1024, 720);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 30000));

    QStringList bar;
    for (const MenuNames& menu : ContractMenus)
        bar << QLatin1String(menu.menu);
    EXPECT_EQ(ChildNames(QAccessible::queryAccessibleInterface(window.menuBar())), bar);

    EXPECT_EQ(WithoutOwnMnemonic(window.menuBar()->actions()), "");
    for (QAction* top : window.menuBar()->actions()) {
        QMenu* menu = top->menu();
        ASSERT_NE(menu, nullptr);
        const MenuNames& contract = ContractMenus[window.menuBar()->actions().indexOf(top)];
        EXPECT_EQ(ChildNames(QAccessible::queryAccessibleInterface(menu)),
                  Captions(contract.entries))
            << contract.menu;
        EXPECT_EQ(WithoutOwnMnemonic(menu->actions()), "") << contract.menu;

        if (!top->isVisible())
            continue;
        QTest::keyClick(&window, QKeySequence::mnemonic(top->text())[0].key(), Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 10000))
            << "Alt and its letter open " << contract.menu;
        menu->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 10000));
    }

    // The bar underlines its letters while Alt is held, and looks as it did
    // without mnemonics otherwise.
    QMenuBar* const menuBar = window.menuBar();
    EXPECT_EQ(menuBar->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, menuBar), 0);
    const QImage plain = menuBar->grab().toImage();
    QTest::keyPress(&window, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_NE(menuBar->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, menuBar), 0);
    EXPECT_NE(menuBar->grab().toImage(), plain) << "underlined while Alt is held";
    QTest::keyRelease(&window, Qt::Key_Alt, Qt::NoModifier);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : menuBar,
                    Qt::Key_Escape); // out of the bar's Alt navigation, where it went
    EXPECT_EQ(menuBar->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, menuBar), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menuBar->grab().toImage() == plain; }, 10000));

    // Alt and the Window menu's letter, then the letter of "Show All Cards".
    QTest::keyClick(&window, QKeySequence::mnemonic(window.mnu_Window->title())[0].key(),
                    Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.mnu_Window->isVisible(); }, 10000));
    QTest::keyClick(window.mnu_Window,
                    QKeySequence::mnemonic(window.mnu_ShowAllCards->text())[0].key());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.mnu_ShowAllCards->isChecked(); }, 10000));
    // The window's own menu comes with mnemonics of its own, for its title
    // among the bar's and for its entries.
    QStringList withCards = bar;
    withCards.insert(bar.indexOf(QStringLiteral("Window")), QStringLiteral("Cards"));
    EXPECT_EQ(ChildNames(QAccessible::queryAccessibleInterface(window.menuBar())), withCards);
    EXPECT_EQ(WithoutOwnMnemonic(window.menuBar()->actions()), "");
    auto* cards = window.ShownChildWindow()->findChild<QMenu*>(QStringLiteral("mnu_Cards"));
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(
        ChildNames(QAccessible::queryAccessibleInterface(cards)),
        (QStringList{"Export History...", "Clear History", "Copy UID", "Add to Reader List"}));
    EXPECT_EQ(WithoutOwnMnemonic(cards->actions()), "");
    auto* copy = cards->findChild<QMenu*>(QStringLiteral("mnu_CopyUid"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ChildNames(QAccessible::queryAccessibleInterface(copy)).first(),
              QStringLiteral("Hex with Spaces"));
    EXPECT_EQ(WithoutOwnMnemonic(copy->actions()), "");
}

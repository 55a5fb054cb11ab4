// Mnemonics for menu captions that carry none: a free letter is marked, an
// '&' of the caption's own stays an '&' on screen and in the name assistive
// technology reads, and neighbours never share a letter.
#include "shell/MenuMnemonics.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// The name Qt gives the menu's entries for assistive technology.
QStringList AccessibleNames(QMenu& menu)
{
    QStringList names;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&menu);
    for (int i = 0; accessible != nullptr && i < accessible->childCount(); ++i)
        names << accessible->child(i)->text(QAccessible::Name);
    return names;
}

TEST(MenuMnemonics, AFreeLetterIsMarkedAndTheCaptionReadsAsItStands)
{
    const struct {
        const char* caption;
        const char* usedBefore;
        const char* marked;   // the text given to the entry
        const char* mnemonic; // as Qt reads it from the marked text
    } cases[] = {
        {"File", "", "&File", "Alt+F"},
        {"Log", "l", "L&og", "Alt+O"},                       // the first letter taken
        {"Save Log As...", "s", "Save &Log As...", "Alt+L"}, // a word start before any letter
        {"Clear", "cler", "Cle&ar", "Alt+A"},
        {"10-Digit Decimal", "", "&10-Digit Decimal", "Alt+1"},
        {"Save & Close", "", "&Save && Close", "Alt+S"}, // its own '&' doubled
        {"R&D", "rd", "R&&D", ""},                       // no letter free: none marked
        {"ab", "ab", "ab", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        QString used = QString::fromLatin1(c.usedBefore);
        const QString marked = WithMnemonic(QString::fromLatin1(c.caption), used);
        EXPECT_EQ(marked.toStdString(), c.marked);
        EXPECT_EQ(QKeySequence::mnemonic(marked).toString().toStdString(), c.mnemonic);
        EXPECT_EQ(ShownMenuText(marked).toStdString(), c.caption);

        QMenu menu;
        menu.addAction(marked);
        EXPECT_EQ(AccessibleNames(menu), QStringList{QString::fromLatin1(c.caption)});
    }
}

TEST(MenuMnemonics, NeighboursNeverShareALetterAndAMarkKeepsItsLetter)
{
    QMenu menu;
    for (const char* caption : {"Clear", "Clear", "Copy UID", "Close", "-", "Cancel"}) {
        if (QLatin1String(caption) == QLatin1String("-"))
            menu.addSeparator();
        else
            menu.addAction(QString::fromLatin1(caption));
    }
    AssignEntryMnemonics(&menu);
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"&Clear", "C&lear", "Copy &UID", "Cl&ose", "", "C&ancel"}));
    EXPECT_EQ(AccessibleNames(menu),
              (QStringList{"Clear", "Clear", "Copy UID", "Close", "", "Cancel"}));

    // Done again (a menu came), every caption keeps the letter it had.
    AssignEntryMnemonics(&menu);
    QStringList again;
    for (const QAction* action : menu.actions())
        again << action->text();
    EXPECT_EQ(again, texts);

    // A bar's menus among themselves, a title given its own mark kept.
    QMenuBar bar;
    bar.addMenu(QStringLiteral("File"));
    bar.addMenu(QStringLiteral("Fi&nd"));
    bar.addMenu(QStringLiteral("Format"));
    AssignBarMnemonics(&bar);
    QStringList titles;
    for (const QAction* action : bar.actions())
        titles << action->text();
    EXPECT_EQ(titles, (QStringList{"&File", "Fi&nd", "F&ormat"}));
}

} // namespace

// Every window as assistive technology sees it: each edit field, list,
// table, tree and drop-down list a user can reach has a name of its own (the
// label beside it), so a screen reader says what the field is for. Qt falls
// back to the title of a field's frame, which does not tell two fields
// apart, so a name shared by two fields of a window counts as none.
#include "tests/windows/EveryWindow.h"

#include "shell/Form_Info.h"
#include "sim/DemoField.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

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
    sim::PlaceDemoField(every.device.Board());
    every.window.resize(1024, 720);
    every.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&every.window));
    every.window.OpenInterface();

    for (const auto& [which, name] : EveryWindow::ChildWindows) {
        SCOPED_TRACE(name);
        every.window.ShowChildWindow(which);
        ASSERT_NE(every.window.ShownChildWindow(), nullptr);
        EXPECT_EQ(UnnamedIn(&every.window), "");
    }

    every.window.findChild<QAction*>(QStringLiteral("mnu_About"))->trigger();
    ASSERT_NE(every.window.About(), nullptr);
    EXPECT_EQ(UnnamedIn(every.window.About()), "");
}

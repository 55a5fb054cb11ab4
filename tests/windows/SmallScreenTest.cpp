// Every window on a small screen: at twice the scale a 1920x1080 screen is
// 960x540, and the main window no larger. Every control of every child
// window can still be brought into view (scrolled to, where the window is
// smaller than its content) and then shows whole.
#include "tests/windows/EveryWindow.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

bool IsControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget)
           || qobject_cast<const QComboBox*>(widget)
           || qobject_cast<const QAbstractSpinBox*>(widget)
           || qobject_cast<const QProgressBar*>(widget);
}

// A drop-down list's or a spin box's line edit shows as part of it.
bool InsideCompound(const QWidget* widget)
{
    for (const QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget())
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up))
            return true;
    return false;
}

QScrollArea* ScrollAreaOf(QWidget* widget, const QWidget* root)
{
    for (QWidget* up = widget->parentWidget(); up != nullptr && up != root; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up))
            return area;
    return nullptr;
}

// The controls of root that cannot be shown whole, by name.
std::string CutOffIn(QWidget* root)
{
    QStringList cut;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!IsControl(widget) || InsideCompound(widget) || !widget->isVisibleTo(root))
            continue;
        // Scrolled to the whole control (a line edit's own focus would
        // show only its caret).
        if (QScrollArea* area = ScrollAreaOf(widget, root)) {
            const QPoint centre = widget->mapTo(area->widget(), widget->rect().center());
            area->ensureVisible(centre.x(), centre.y(), widget->width() / 2 + 1,
                                widget->height() / 2 + 1);
        }
        QCoreApplication::processEvents();
        const QRect shown = widget->visibleRegion().boundingRect();
        if (shown != widget->rect())
            cut << widget->objectName() + QStringLiteral(" shows ") + QString::number(shown.width())
                       + QLatin1Char('x') + QString::number(shown.height()) + QStringLiteral(" of ")
                       + QString::number(widget->width()) + QLatin1Char('x')
                       + QString::number(widget->height());
    }
    cut.sort();
    return cut.join(QLatin1Char('\n')).toStdString();
}

} // namespace

TEST(SmallScreen, EveryControlOfEveryWindowCanBeShownWhole)
{
    EveryWindow every;
    every.CheckEachChildWindow({960, 540}, [](QWidget* shown) {
        QCoreApplication::processEvents();
        EXPECT_EQ(CutOffIn(shown), "");
    });
}

// A window as large as its content shows it as before: no scroll bar, and
// the content fills the window.
TEST(SmallScreen, ALargeWindowScrollsNothing)
{
    EveryWindow every;
    every.window.resize(1600, 1100);
    every.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&every.window));
    for (const auto& [which, name] : EveryWindow::ChildWindows) {
        SCOPED_TRACE(name);
        every.window.ShowChildWindow(which);
        QCoreApplication::processEvents();
        for (QScrollArea* area : every.window.ShownChildWindow()->findChildren<QScrollArea*>(
                 QStringLiteral("Scroll_Content"))) {
            EXPECT_FALSE(area->verticalScrollBar()->isVisible());
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
            EXPECT_EQ(area->widget()->size(), every.window.ShownChildWindow()->size());
        }
    }
}

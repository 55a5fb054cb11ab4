#include "shell/MenuMnemonics.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// The position in shown of the letter to mark, -1 when none is free: the
// first word start not used, else the first letter not used.
qsizetype MnemonicPosition(const QString& shown, const QString& used)
{
    const auto free = [&](qsizetype i) {
        const QChar c = shown.at(i);
        return c.isLetterOrNumber() && !used.contains(c.toLower());
    };
    for (qsizetype i = 0; i < shown.size(); ++i)
        if ((i == 0 || shown.at(i - 1).isSpace()) && free(i))
            return i;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (free(i))
            return i;
    return -1;
}

// The letter a caption marks now, none when it marks none.
QChar MarkedLetter(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toLower();
        ++i;
    }
    return {};
}

// A caption that marks a letter already keeps it while no neighbour before
// it took that letter.
void AssignAmong(const QList<QAction*>& actions)
{
    QString used;
    for (QAction* action : actions) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        const QChar kept = MarkedLetter(action->text());
        if (!kept.isNull() && !used.contains(kept))
            used.append(kept);
        else
            action->setText(WithMnemonic(ShownMenuText(action->text()), used));
    }
}

// The application's style for one menu bar, underlining only while Alt is
// held. It watches the application's keys for Alt and repaints the bar.
class UnderlineWhileAltStyle final : public QProxyStyle {
public:
    UnderlineWhileAltStyle(QStyle* base, QMenuBar* bar) : QProxyStyle(base), bar_(bar)
    {
        qApp->installEventFilter(this);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_UnderlineShortcut && !altHeld_)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        bool held = altHeld_;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (key->key() == Qt::Key_Alt)
                held = event->type() == QEvent::KeyPress;
            break;
        }
        case QEvent::ApplicationDeactivate:
            held = false;
            break;
        default:
            break;
        }
        if (held != altHeld_) {
            altHeld_ = held;
            if (bar_)
                bar_->update();
        }
        return QProxyStyle::eventFilter(watched, event);
    }

private:
    QPointer<QMenuBar> bar_;
    bool altHeld_ = false;
};

} // namespace

QString ShownMenuText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&')) {
            shown.append(text.at(i));
        } else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
            shown.append(QLatin1Char('&'));
            ++i;
        }
    }
    return shown;
}

QString WithMnemonic(const QString& text, QString& used)
{
    const qsizetype marked = MnemonicPosition(text, used);
    QString result;
    result.reserve(text.size() + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == marked) {
            result.append(QLatin1Char('&'));
            used.append(text.at(i).toLower());
        }
        result.append(text.at(i));
        if (text.at(i) == QLatin1Char('&'))
            result.append(QLatin1Char('&'));
    }
    return result;
}

void AssignBarMnemonics(QMenuBar* bar)
{
    AssignAmong(bar->actions());
}

void AssignEntryMnemonics(QMenu* menu)
{
    AssignAmong(menu->actions());
    for (QAction* action : menu->actions())
        if (QMenu* sub = action->menu())
            AssignEntryMnemonics(sub);
}

void UnderlineMnemonicsWhileAlt(QMenuBar* bar)
{
    QStyle* base = QStyleFactory::create(bar->style()->name());
    if (base == nullptr)
        return;
    // Owned by the bar's window, which deletes it after the bar it made
    // before: a widget must not outlive its style.
    auto* style = new UnderlineWhileAltStyle(base, bar);
    style->setParent(bar->window());
    bar->setStyle(style);
}

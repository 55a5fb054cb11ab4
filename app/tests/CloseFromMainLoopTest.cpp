#include "app/CloseFromMainLoop.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class RecordingWindow final : public QWidget {
public:
    explicit RecordingWindow(Log& log) : log_(log) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        log_.push_back("window closed");
        event->accept();
    }

private:
    Log& log_;
};

// Runs `inLoop` from an event loop of level 1, as QApplication::exec would,
// until the window has closed (or a generous deadline passes).
void RunMainLoop(QWidget& window, const std::function<void()>& inLoop)
{
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!window.isVisible())
            loop.quit();
    });
    QTimer::singleShot(0, &loop, inLoop);
    deadline.start(30000);
    poll.start(10);
    loop.exec();
}

TEST(CloseFromMainLoop, ClosesTheWindowAsExitDoes)
{
    Log log;
    RecordingWindow window(log);
    window.show();
    RunMainLoop(window, [&] { CloseFromMainLoop(window); });
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(log, Log{"window closed"});
}

// A quit request while a message box waits for its answer: the box is
// answered as Escape would (Cancel), the function that showed it finishes,
// and only then does the window close.
TEST(CloseFromMainLoop, AnswersAnOpenBoxFirstAndClosesAfterItsLoopReturned)
{
    Log log;
    RecordingWindow window(log);
    window.show();
    RunMainLoop(window, [&] {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvanta"), QStringLiteral("Lock?"),
                        QMessageBox::Ok | QMessageBox::Cancel, &window);
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        QTimer::singleShot(50, &box, [&] { CloseFromMainLoop(window); });
        QTimer::singleShot(10000, &box, &QMessageBox::reject); // should it stay open
        const int answer = box.exec();
        log.push_back(answer == QMessageBox::Cancel ? "box cancelled" : "box answered otherwise");
    });
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(log, (Log{"box cancelled", "window closed"}));
}

TEST(CloseFromMainLoop, WindowGoneBeforeTheRetryIsNoFault)
{
    Log log;
    auto* window = new RecordingWindow(log);
    window->show();
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Orvanta"), QStringLiteral("Hi"),
                        QMessageBox::Ok, window);
        QTimer::singleShot(20, &box, [&] { CloseFromMainLoop(*window); });
        QTimer::singleShot(10000, &box, &QMessageBox::reject); // should it stay open
        box.exec();
        box.setParent(nullptr);
        delete window; // before the retry timer fires at level 1
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
    });
    loop.exec();
    EXPECT_TRUE(log.empty());
}

} // namespace

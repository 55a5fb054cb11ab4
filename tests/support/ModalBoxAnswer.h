#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QTimer>
#include <functional>

// Answers the next message box that a call under test opens and runs modally:
// once the box is shown, step looks at it and answers it (a key, a click). A
// box that the answer leaves open is closed after a while and reported by
// LeftOpen(), so a wrong answer fails the test instead of hanging it.
class ModalBoxAnswer final : public QObject {
public:
    using Step = std::function<void(QMessageBox& box)>;

    explicit ModalBoxAnswer(Step step) : step_(std::move(step))
    {
        poll_.setInterval(5);
        connect(&poll_, &QTimer::timeout, this, &ModalBoxAnswer::Look);
        poll_.start();
    }

    bool Seen() const { return seen_; }
    bool LeftOpen() const { return leftOpen_; }

private:
    void Look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll_.stop();
        seen_ = true;
        step_(*box);
        if (box->isVisible()) // the answer did not close it: give it a moment
            QTimer::singleShot(2000, box, [this, box] {
                if (!box->isVisible())
                    return;
                leftOpen_ = true;
                box->done(-1);
            });
    }

    Step step_;
    QTimer poll_;
    bool seen_ = false;
    bool leftOpen_ = false;
};

#pragma once

#include <QObject>

class QWidget;

// Counts the paint events the widgets of one window receive (the window
// and everything inside it) while the counter exists.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget& window);
    ~PaintCounter() override;

    void Reset() { paints_ = 0; }
    int Paints() const { return paints_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    int paints_ = 0;
};

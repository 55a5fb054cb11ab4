#pragma once

#include <QColor>
#include <QWidget>

// A filled rectangle without a border; shown and hidden like any widget.
class FilledShape final : public QWidget {
    Q_OBJECT
public:
    explicit FilledShape(QWidget* parent = nullptr);

    QColor FillColor() const { return fill_; }
    void SetFillColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_ = Qt::black;
};

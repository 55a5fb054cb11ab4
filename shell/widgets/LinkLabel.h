#pragma once

#include <QLabel>

// A label drawn as a link (blue, underlined) that reports a click. On a
// window blue would not read on, the palette's link colour.
class LinkLabel final : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

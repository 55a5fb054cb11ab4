#pragma once

#include <QColor>
#include <QWidget>

// A filled rectangle (a lamp, a status square): paints its fill colour when the fill style is solid
// and nothing when it is transparent, so whatever lies under it shows through. An optional
// one-pixel border is drawn round it.
class FilledShape final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(FillStyle fillStyle READ GetFillStyle WRITE SetFillStyle)
    Q_PROPERTY(QColor fillColor READ FillColor WRITE SetFillColor)

public:
    enum class FillStyle { Solid, Transparent };
    Q_ENUM(FillStyle)

    explicit FilledShape(QWidget* parent = nullptr);

    FillStyle GetFillStyle() const { return fillStyle_; }
    void SetFillStyle(FillStyle style);
    QColor FillColor() const { return fillColor_; }
    void SetFillColor(const QColor& color);
    // No border while the colour is invalid (the default).
    void SetBorderColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FillStyle fillStyle_ = FillStyle::Transparent;
    QColor fillColor_ = Qt::black;
    QColor borderColor_;
};

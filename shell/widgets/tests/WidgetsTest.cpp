#include "shell/widgets/BackgroundColour.h"
#include "shell/widgets/FilledShape.h"
#include "shell/widgets/LinkLabel.h"
#include "shell/widgets/Twips.h"
#include "shell/widgets/WaitCursor.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A parent painted in one colour with a 10x10 shape over it.
struct ShapeOnGround {
    QWidget ground;
    FilledShape* shape = new FilledShape(&ground);

    ShapeOnGround()
    {
        ground.resize(30, 30);
        SetFilledColours(&ground, Qt::blue, Qt::black);
        shape->setGeometry(10, 10, 10, 10);
        shape->SetFillColor(Qt::green);
    }
    QColor At(int x, int y) { return ground.grab().toImage().pixelColor(x, y); }
};

TEST(FilledShapeTest, SolidPaintsTheFillTransparentShowsWhatLiesUnder)
{
    ShapeOnGround s;
    EXPECT_EQ(s.shape->GetFillStyle(), FilledShape::FillStyle::Transparent);
    EXPECT_EQ(s.At(15, 15), QColor(Qt::blue));

    s.shape->SetFillStyle(FilledShape::FillStyle::Solid);
    EXPECT_EQ(s.At(15, 15), QColor(Qt::green));
    EXPECT_EQ(s.At(10, 10), QColor(Qt::green)); // no border while none is set
    EXPECT_EQ(s.At(5, 5), QColor(Qt::blue));    // nothing outside the shape
    EXPECT_TRUE(s.shape->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(FilledShapeTest, BorderIsOnePixelRoundTheShapeInEitherStyle)
{
    ShapeOnGround s;
    s.shape->SetBorderColor(Qt::black);
    for (const auto style : {FilledShape::FillStyle::Solid, FilledShape::FillStyle::Transparent}) {
        s.shape->SetFillStyle(style);
        const QColor inside = style == FilledShape::FillStyle::Solid ? Qt::green : Qt::blue;
        EXPECT_EQ(s.At(10, 10), QColor(Qt::black));
        EXPECT_EQ(s.At(19, 19), QColor(Qt::black));
        EXPECT_EQ(s.At(11, 11), inside);
        EXPECT_EQ(s.At(20, 20), QColor(Qt::blue));
    }
}

TEST(LinkLabelTest, ClickedOnlyForALeftReleaseInsideTheLabel)
{
    LinkLabel label(QStringLiteral("More Info"));
    label.resize(80, 20);
    QSignalSpy clicked(&label, &LinkLabel::clicked);

    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked.count(), 0);
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(200, 5));
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked.count(), 1);

    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST(WaitCursorTest, ShownInTheScopeAndGoneOnEveryWayOut)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    const auto leaveEarly = [](bool early) {
        WaitCursor wait;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        if (early)
            return 1;
        return 2;
    };
    EXPECT_EQ(leaveEarly(true), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(leaveEarly(false), 2);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(TwipsTest, AnInchIsTheScreensDotsPerInch)
{
    QWidget widget;
    const int dpiX = widget.logicalDpiX();
    const int dpiY = widget.logicalDpiY();
    EXPECT_EQ(TwipsToPixelsX(&widget, 1440), dpiX);
    EXPECT_EQ(TwipsToPixelsY(&widget, 720), dpiY / 2);
    EXPECT_EQ(TwipsToPixelsRect(&widget, 1440, 720, 2880, 0), QRect(dpiX, dpiY / 2, 2 * dpiX, 0));
    // Rounded down like each axis on its own: 1 twip is no pixel.
    EXPECT_EQ(TwipsToPixelsRect(&widget, 1, 1, 1, 1), QRect(0, 0, 0, 0));
}

TEST(BackgroundColourTest, BoxColoursKeepTheRestOfThePalette)
{
    QLineEdit box;
    const QColor highlight = box.palette().color(QPalette::Highlight);
    SetBoxBackground(&box, Qt::yellow);
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(Qt::yellow));
    SetBoxColours(&box, Qt::black, Qt::white);
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(box.palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(box.palette().color(QPalette::Highlight), highlight);
}

} // namespace

// The window itself: creation steps, controls, geometry, closing.
#include "polling/tests/ShowCardsFixture.h"
#include "shell/widgets/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>

namespace {
const ByteBuffer F1Request{0xA5, 0xF1, 0x00};
} // namespace

using ShowCardsWindow = ShowCardsFixture;

TEST_F(ShowCardsWindow, CreationSetsCaptionAndStartsPollingWhenF1IsAccepted)
{
    OpenWindow(Ack());
    EXPECT_EQ(bench.caption, QStringLiteral("Orvanta - Show Cards"));
    EXPECT_EQ(device.Writes(), std::vector<ByteBuffer>{F1Request});
    ASSERT_NE(Timer(), nullptr);
    EXPECT_TRUE(Timer()->isActive());
    EXPECT_EQ(Timer()->interval(), 250);
    EXPECT_FALSE(Timer()->isSingleShot());
}

TEST_F(ShowCardsWindow, TimerStaysOffWhenF1IsNotAccepted)
{
    const struct {
        const char* what;
        ByteBuffer answer;
    } cases[] = {
        {"reader status 1", StatusOnly(0x01)},
        {"reader status FF", StatusOnly(0xFF)},
        {"no answer", {}},
        {"bad sync byte", {0x5A, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        bench.CloseLink();
        OpenWindow(c.answer);
        EXPECT_EQ(device.Writes(), std::vector<ByteBuffer>{F1Request});
        EXPECT_FALSE(Timer()->isActive());
        EXPECT_EQ(bench.caption, QStringLiteral("Orvanta - Show Cards"));
    }
}

TEST_F(ShowCardsWindow, LinkClosedAtCreationSendsNothingAndNeverPolls)
{
    OpenWindowWithLinkClosed();
    EXPECT_EQ(bench.caption, QStringLiteral("Orvanta - Show Cards"));
    EXPECT_TRUE(device.Writes().empty());
    EXPECT_FALSE(Timer()->isActive());

    // Opening the link later neither sends 0xF1 nor starts the timer.
    ASSERT_TRUE(bench.OpenLink());
    QTest::qWait(600);
    EXPECT_TRUE(device.Writes().empty());
    EXPECT_FALSE(Timer()->isActive());
    EXPECT_FALSE(LampGreen());
    EXPECT_TRUE(List().isEmpty());
}

TEST_F(ShowCardsWindow, ControlsStartAsGiven)
{
    OpenWindowWithLinkClosed();
    auto* frame = window->findChild<QGroupBox*>(QStringLiteral("Frame_CardPolling"));
    auto* label = window->findChild<QLabel*>(QStringLiteral("Label10"));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(Base(), nullptr);
    ASSERT_NE(Light(), nullptr);
    ASSERT_NE(TextLog(), nullptr);

    EXPECT_EQ(frame->title(), QStringLiteral("ISO14443 Card Polling"));
    EXPECT_EQ(label->text(), QStringLiteral("Active"));
    EXPECT_EQ(label->font().pointSizeF(), 9.75);

    EXPECT_EQ(Base()->FillColor(), QColor(128, 128, 128));
    EXPECT_EQ(Base()->GetFillStyle(), FilledShape::FillStyle::Solid);
    EXPECT_EQ(Light()->FillColor(), QColor(0, 255, 0));
    EXPECT_EQ(Light()->GetFillStyle(), FilledShape::FillStyle::Transparent);
    EXPECT_EQ(Light()->geometry(), Base()->geometry());

    EXPECT_TRUE(TextLog()->isReadOnly());
    EXPECT_EQ(TextLog()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(TextLog()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(TextLog()->font().bold());
    EXPECT_EQ(TextLog()->font().pointSizeF(), 9.75);
    EXPECT_EQ(TextLog()->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(TextLog()->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_TRUE(List().isEmpty());
}

TEST_F(ShowCardsWindow, LampShowsGreyBaseThenGreenLightOverIt)
{
    OpenWindow();
    ForgetCreation();
    device.SetResponder([](const ByteBuffer&) { return StatusOnly(0x01); });
    const QPoint centre = Light()->geometry().center();

    EXPECT_EQ(window->grab().toImage().pixelColor(centre), QColor(128, 128, 128));
    window->PollCards();
    EXPECT_EQ(window->grab().toImage().pixelColor(centre), QColor(0, 255, 0));
    window->PollCards();
    EXPECT_EQ(window->grab().toImage().pixelColor(centre), QColor(128, 128, 128));
    // The black border frames the lamp, lit or not.
    for (int tick = 0; tick < 2; ++tick) {
        EXPECT_EQ(window->grab().toImage().pixelColor(Base()->geometry().topLeft()),
                  QColor(Qt::black));
        window->PollCards();
    }
}

TEST_F(ShowCardsWindow, GeometryKeepsTwipMarginsAndFixedHeights)
{
    OpenWindowWithLinkClosed();
    auto* frame = window->findChild<QGroupBox*>(QStringLiteral("Frame_CardPolling"));
    const QWidget* w = window.get();
    for (int width : {1000, 640, 1600}) {
        SCOPED_TRACE(width);
        window->resize(width, 700);
        EXPECT_EQ(frame->geometry(),
                  QRect(TwipsToPixelsX(w, 120), TwipsToPixelsY(w, 360),
                        width - TwipsToPixelsX(w, 400), TwipsToPixelsY(w, 5055)));
        EXPECT_EQ(TextLog()->geometry(),
                  QRect(TwipsToPixelsX(w, 360), TwipsToPixelsY(w, 1080),
                        width - TwipsToPixelsX(w, 900), TwipsToPixelsY(w, 4095)));
        // The list lies inside the frame, below the lamp.
        EXPECT_TRUE(frame->geometry().contains(TextLog()->geometry()));
        EXPECT_TRUE(frame->geometry().contains(Base()->geometry()));
        EXPECT_LT(Base()->geometry().bottom(), TextLog()->geometry().top());
    }
    // Narrower than the margins: the widths stop at 0.
    window->resize(20, 700);
    EXPECT_EQ(frame->width(), 0);
    EXPECT_EQ(TextLog()->width(), 0);
}

TEST_F(ShowCardsWindow, TimerRunsTheTickOnItsOwn)
{
    OpenWindow();
    ForgetCreation();
    device.SetResponder([](const ByteBuffer&) { return StatusOnly(0x01); });
    QTRY_VERIFY_WITH_TIMEOUT(device.Writes().size() >= 2, 3000);
    for (std::uint8_t command : Commands())
        EXPECT_EQ(command, 0x42);
}

TEST_F(ShowCardsWindow, ClosingStopsTheTimerAndSendsNothing)
{
    OpenWindow();
    ForgetCreation();
    device.SetResponder([](const ByteBuffer&) { return StatusOnly(0x01); });
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(Timer()->isActive());
    QTest::qWait(600);
    EXPECT_TRUE(device.Writes().empty());
}

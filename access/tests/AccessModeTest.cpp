// The access control mode flag and the "More Info" text.
#include "access/tests/AccessWindowFixture.h"
#include "shell/widgets/LinkLabel.h"

#include <QTest>

namespace {
constexpr std::uint8_t WriteCmd = 0xF5;
constexpr std::uint8_t ControlF3 = 0xF3;
} // namespace

class AccessModeTest : public AccessWindowTest {};

TEST_F(AccessModeTest, ActivateAndDeactivateWriteTheFlagThenShowItAndSendF3)
{
    struct Step {
        QPushButton* Form_Access_Control::*button;
        std::uint8_t flag;
        bool shown;
    };
    const Step steps[] = {
        {&Form_Access_Control::Command_ActiveAccessCtrl, 0xA5, true},
        {&Form_Access_Control::Command_ActiveAccessCtrl, 0xA5, true}, // again while active
        {&Form_Access_Control::Command_DeactiveAccessCtrl, 0xFF, false},
        {&Form_Access_Control::Command_ActiveAccessCtrl, 0xA5, true},
    };
    OpenAndRead();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.flag);
        board.ClearRequests();
        (window.get()->*step.button)->click();
        ASSERT_EQ(board.requests.size(), 2u);
        EXPECT_EQ(board.requests[0].command, WriteCmd);
        EXPECT_EQ(board.requests[0].address, 256);
        EXPECT_EQ(board.requests[0].value, step.flag);
        EXPECT_EQ(board.requests[1].command, ControlF3);
        EXPECT_EQ(ShapeShown(), step.shown);
        Read();
        EXPECT_EQ(ShapeShown(), step.shown);
    }
}

TEST_F(AccessModeTest, AFailedFlagWriteChangesNothingAndSendsNothingMore)
{
    board.Put(256, {0xA5});
    OpenAndRead();
    ASSERT_TRUE(ShapeShown());
    board.failingWrites = {256};
    window->Command_DeactiveAccessCtrl->click();
    EXPECT_EQ(board.Commands(), std::vector<std::uint8_t>{WriteCmd});
    EXPECT_TRUE(ShapeShown());
    EXPECT_TRUE(bench.messages.ShownBoxes().empty());
}

TEST_F(AccessModeTest, WithTheLinkClosedNeitherButtonChangesTheSquare)
{
    Open(false);
    window->Command_ActiveAccessCtrl->click();
    EXPECT_FALSE(ShapeShown());
    window->Shape_ActivationStatus->show();
    window->Command_DeactiveAccessCtrl->click();
    EXPECT_TRUE(ShapeShown());
    EXPECT_TRUE(device.Writes().empty());
}

TEST_F(AccessModeTest, MoreInfoExplainsTheDemoInTenLines)
{
    Open(false);
    QLabel* link = window->Label_MoreInfo_ActiveMode;
    EXPECT_EQ(link->text(), "More Info");
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(link->cursor().shape(), Qt::WhatsThisCursor);

    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(bench.messages.ShownBoxes().size(), 1u);
    const auto& box = bench.messages.ShownBoxes()[0];
    EXPECT_EQ(box.kind, "inform");
    EXPECT_EQ(box.title, "Info");
    EXPECT_EQ(box.text, "The RFID-Reader supports a stand alone Access Control Demo.\r\n"
                        "\r\n"
                        "The RFID-Reader is able to store a list of 10 UID Card numbers\r\n"
                        "within the Reader EEPROM. The Reader software simply compares\r\n"
                        "the card UID of a current active card with the UID list.\r\n"
                        "A card with a valid UID activates the open collector output.\r\n"
                        "The configuration dialog supports user defined LC-display messages.\r\n"
                        "\r\n"
                        "For RFID-Reader stand-alone operation it is possible to activate the \r\n"
                        "Access Control Mode permanently.");
    EXPECT_EQ(box.text.split("\r\n").size(), 10);
    EXPECT_TRUE(device.Writes().empty());
}

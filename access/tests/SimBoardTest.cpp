// The window against the in-process simulated board, whose firmware reads the
// same configuration image: what the window writes is what the board acts on.
#include "sim/SimDevice.h"

#include "access/tests/AccessWindowFixture.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/RecordingDevice.h"

#include <QApplication>
#include <QTimer>
#include <array>

namespace {

constexpr std::uint8_t ReadCmd = 0xF6;
constexpr std::uint8_t WriteCmd = 0xF5;
constexpr std::uint8_t ControlF3 = 0xF3;

using Image = std::array<std::uint8_t, sim::BoardEeprom::Size>;

void Put(Image& image, int address, const ByteBuffer& bytes)
{
    std::copy(bytes.begin(), bytes.end(), image.begin() + address);
}

std::string Text16(const char* text)
{
    std::string line(text);
    line.resize(16, ' ');
    return line;
}

} // namespace

class SimBoardTest : public ::testing::Test {
protected:
    SimDevice sim{SimDevice::Options{SimDevice::Clock::Virtual, false, 0}};
    RecordingDevice wire{sim};
    FakeWorkbench bench{wire};
    std::unique_ptr<Form_Access_Control> window;

    sim::ReaderBoard& Board() { return sim.Board(); }
    ByteBuffer Eeprom(int address, int count)
    {
        const auto& image = Board().Eeprom().Image();
        return ByteBuffer(image.begin() + address, image.begin() + address + count);
    }
    // The board starts from the image, as after switching it on.
    void Prepare(const Image& image)
    {
        Board().Eeprom().SetImage(image);
        Board().PowerCycle();
    }
    // Opens the window with the link open and runs its timed read.
    void OpenAndRead()
    {
        if (!bench.IsLinkOpen()) {
            ASSERT_TRUE(bench.OpenLink());
        }
        window = std::make_unique<Form_Access_Control>(bench, nullptr);
        ASSERT_TRUE(window->Timer_Read_LPC_EEPROM_Config->isActive());
        window->Timer_Read_LPC_EEPROM_Config_Timer();
    }
    void Read() { window->Command_ReadConfig->click(); }
    std::vector<std::uint8_t> LastCommands(std::size_t n) const
    {
        const auto all = wire.Commands();
        return {all.end() - static_cast<std::ptrdiff_t>(std::min(n, all.size())), all.end()};
    }
};

TEST_F(SimBoardTest, AReadShowsThePreparedImageTheSameWayTwice)
{
    struct SlotCase {
        ByteBuffer bytes;
        const char* shown;
    };
    const SlotCase slotCases[] = {
        {{0xFF, 0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}, ""},
        {{0x88, 0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}, "88 04 A1 B2 C3 D4 E5 F6 "},
        {{0x04, 0xA1, 0xB2, 0xC3, 0xFF, 0xFF, 0xFF, 0xFF}, "04 A1 B2 C3 "},
        {{0x04, 0xA1, 0xB2, 0xC3, 0x00, 0x11, 0x22, 0x33}, "04 A1 B2 C3 "},
        {{0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, "00 00 00 00 "},
    };
    // Screen order: polling 1, 2, unauthorized 1, 2, authorized 1, 2.
    struct LineCase {
        int address;
        ByteBuffer bytes;
        const char* shown;
        const char* label;
    };
    const LineCase lines[] = {
        {344, Latin1Line("Show your card  "), "Show your card  ", "User Text active"},
        {360, Latin1Line("\xFFold polling two"), "", "Default Text active"},
        {408, Latin1Line("NINELETTR       "), "NINELETTR       ", "User Text active"},
        {424, Latin1Line("Go away!        "), "Go away!        ", "User Text active"},
        {376,
         Latin1Line("\xFF"
                    "Welcome        "),
         "", "Default Text active"},
        {392, Latin1Line("Door open       "), "Door open       ", "User Text active"},
    };
    const std::pair<std::uint8_t, bool> flags[] = {
        {0xA5, true}, {0xFF, false}, {0x00, false}, {0x5A, false}};

    for (const auto& [flag, shown] : flags) {
        SCOPED_TRACE(flag);
        Image image;
        image.fill(0xFF);
        for (std::size_t i = 0; i < std::size(slotCases); ++i)
            Put(image, 264 + 8 * static_cast<int>(i), slotCases[i].bytes);
        for (const LineCase& line : lines)
            Put(image, line.address, line.bytes);
        image[256] = flag;
        Prepare(image);
        wire.ClearWrites();
        OpenAndRead();

        const Screen first = CaptureScreen(*window);
        for (std::size_t i = 0; i < 10; ++i)
            EXPECT_EQ(first.uids[static_cast<int>(i)], i < std::size(slotCases)
                                                           ? QLatin1String(slotCases[i].shown)
                                                           : QLatin1String(""));
        for (std::size_t i = 0; i < std::size(lines); ++i) {
            EXPECT_EQ(first.lines[static_cast<int>(i)], QLatin1String(lines[i].shown));
            EXPECT_EQ(first.labels[static_cast<int>(i)], QLatin1String(lines[i].label));
        }
        EXPECT_EQ(first.shape, shown);
        EXPECT_EQ(first.progress, 100);

        // Exactly the 183 reads in order between the opening F3 and the closing one.
        EXPECT_EQ(wire.Addresses(ReadCmd), FullReadOrder());
        EXPECT_EQ(wire.Writes().size(), 185u);
        EXPECT_EQ(wire.Commands().front(), ControlF3);
        EXPECT_EQ(wire.Commands().back(), ControlF3);
        EXPECT_EQ(sim.WaitedMs(), 0u) << "every answer was complete: no read timeout";

        Read();
        EXPECT_EQ(CaptureScreen(*window), first);
    }
}

TEST_F(SimBoardTest, AddedCardsAreWhatTheBoardAuthorises)
{
    OpenAndRead();
    ASSERT_EQ(Board().PlaceCard(sim::MakeCard(sim::CardKind::Classic1K, {0x04, 0xA1, 0xB2, 0xC3})),
              sim::PlaceResult::Placed);
    wire.ClearWrites();
    window->Command_AddCard2UIDList->click();

    EXPECT_EQ(window->Text_Access_Ctrl_UID[0]->text(), "04 A1 B2 C3 ");
    EXPECT_EQ(Eeprom(264, 8), (ByteBuffer{0x04, 0xA1, 0xB2, 0xC3, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Eeprom(272, 72), ByteBuffer(72, 0xFF));
    EXPECT_EQ(wire.Addresses(WriteCmd).size(), 76u);
    EXPECT_EQ(LastCommands(3), (std::vector<std::uint8_t>{WriteCmd, ControlF3, ControlF3}));
    EXPECT_TRUE(bench.messages.ShownBoxes().empty());
    EXPECT_EQ(Board().Mode(), sim::BoardMode::AccessControl);
    EXPECT_EQ(Board().Situation(), sim::AccessSituation::Authorised);
    EXPECT_TRUE(Board().OutputActive());

    // A 7-byte card is stored behind the cascade tag 88h (ISO/IEC 14443-3,
    // 6.5.4), which the slot table reads as one long UID: the board lets in
    // that card and not another whose first four bytes are the same.
    Board().RemoveAllCards();
    Board().PlaceCard(
        sim::MakeCard(sim::CardKind::Ultralight, {0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
    window->Command_AddCard2UIDList->click();
    EXPECT_EQ(window->Text_Access_Ctrl_UID[1]->text(), "88 04 11 22 33 44 55 66 ");
    EXPECT_EQ(Eeprom(272, 8), (ByteBuffer{0x88, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
    EXPECT_TRUE(Board().OutputActive());
    Board().RemoveAllCards();
    Board().PlaceCard(
        sim::MakeCard(sim::CardKind::Ultralight, {0x04, 0x13, 0x22, 0x33, 0x99, 0x99, 0x99}));
    EXPECT_EQ(Board().Situation(), sim::AccessSituation::Unauthorised);
    Read();
    EXPECT_EQ(window->Text_Access_Ctrl_UID[1]->text(), "88 04 11 22 33 44 55 66 ");

    // Removing "Card 1" leaves the 1k card unlisted.
    Board().RemoveAllCards();
    Board().PlaceCard(sim::MakeCard(sim::CardKind::Classic1K, {0x04, 0xA1, 0xB2, 0xC3}));
    window->Combo_RemoveCard->setCurrentIndex(0);
    wire.ClearWrites();
    window->Command_RemoveCard->click();
    EXPECT_EQ(Eeprom(264, 8), ByteBuffer(8, 0xFF));
    EXPECT_EQ(Eeprom(272, 8), (ByteBuffer{0x88, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
    EXPECT_EQ(wire.Commands().back(), ControlF3);
    EXPECT_EQ(Board().Situation(), sim::AccessSituation::Unauthorised);
    EXPECT_FALSE(Board().OutputActive());
}

TEST_F(SimBoardTest, NoCardInTheFieldStoresNothing)
{
    OpenAndRead();
    wire.ClearWrites();
    window->Command_AddCard2UIDList->click();
    EXPECT_EQ(wire.Commands(), (std::vector<std::uint8_t>{0x42, ControlF3}));
    ASSERT_EQ(bench.messages.ShownBoxes().size(), 1u);
    EXPECT_EQ(bench.messages.ShownBoxes()[0].text, "Please present a card!");
    EXPECT_EQ(Eeprom(264, 80), ByteBuffer(80, 0xFF));
}

TEST_F(SimBoardTest, ARemoveWithTheCablePulledSendsNoF3AndSaysSo)
{
    OpenAndRead();
    window->Text_Access_Ctrl_UID[4]->setText("11 22 33 44 ");
    wire.ClearWrites();
    sim.SetAttached(false);
    window->Command_RemoveCard->click();
    EXPECT_EQ(wire.Commands(), std::vector<std::uint8_t>{WriteCmd});
    EXPECT_EQ(window->Text_Access_Ctrl_UID[0]->text(), "");
    EXPECT_EQ(window->Text_Access_Ctrl_UID[4]->text(), "11 22 33 44 ");
    ASSERT_EQ(bench.messages.ShownBoxes().size(), 1u);
    EXPECT_EQ(bench.messages.ShownBoxes()[0].text, "Writing the UID list to the reader failed.");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Cable back: the same click writes the list.
    sim.SetAttached(true);
    bench.CloseLink();
    ASSERT_TRUE(bench.OpenLink());
    window->Command_RemoveCard->click();
    EXPECT_EQ(Eeprom(296, 4), (ByteBuffer{0x11, 0x22, 0x33, 0x44}));
}

TEST_F(SimBoardTest, EachSituationStoresItsLinesWhereTheBoardShowsThem)
{
    struct Case {
        QLineEdit* Form_Access_Control::*box1;
        QLineEdit* Form_Access_Control::*box2;
        QPushButton* Form_Access_Control::*write;
        QPushButton* Form_Access_Control::*defaultText;
        int address1, address2;
        const char *text1, *text2;
        sim::AccessSituation situation;
    };
    const Case cases[] = {
        {&Form_Access_Control::TextLCD_Display_CardPolling1,
         &Form_Access_Control::TextLCD_Display_CardPolling2,
         &Form_Access_Control::Command_Write_LCD_Config_CardPolling,
         &Form_Access_Control::Command_LCD_Default_CardPolling, 344, 360, "Present card", "please",
         sim::AccessSituation::Polling},
        {&Form_Access_Control::TextLCD_Display_Unauth_Card1,
         &Form_Access_Control::TextLCD_Display_Unauth_Card2,
         &Form_Access_Control::Command_Write_LCD_Config_Unauth_Card,
         &Form_Access_Control::Command__LCD_Default_Unauth_Card, 408, 424, "Access denied",
         "Unknown card", sim::AccessSituation::Unauthorised},
        {&Form_Access_Control::TextLCD_Display_Auth_Card1,
         &Form_Access_Control::TextLCD_Display_Auth_Card2,
         &Form_Access_Control::Command_Write_LCD_Config_Auth_Card,
         &Form_Access_Control::Command__LCD_Default_Auth_Card, 376, 392, "Welcome!", "Door is open",
         sim::AccessSituation::Authorised},
    };
    OpenAndRead();
    for (const Case& c : cases) {
        (window.get()->*c.box1)->setText(c.text1);
        (window.get()->*c.box2)->setText(c.text2);
        (window.get()->*c.write)->click();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text1);
        EXPECT_EQ(Eeprom(c.address1, 16), Latin1Line(Text16(c.text1).c_str()));
        EXPECT_EQ(Eeprom(c.address2, 16), Latin1Line(Text16(c.text2).c_str()));
        EXPECT_EQ(sim::LinesFor(Board().LoadedConfig(), c.situation),
                  (sim::DisplayLines{Text16(c.text1), Text16(c.text2)}));
    }
    EXPECT_EQ(Board().Display(), (sim::DisplayLines{Text16("Present card"), Text16("please")}));

    // Default Text hands one situation back to the board's own lines.
    const Image before = Board().Eeprom().Image();
    window->Command__LCD_Default_Unauth_Card->click();
    Image expected = before;
    expected[408] = 0xFF;
    expected[424] = 0xFF;
    EXPECT_EQ(Board().Eeprom().Image(), expected);
    EXPECT_EQ(sim::LinesFor(Board().LoadedConfig(), sim::AccessSituation::Unauthorised),
              sim::DefaultLines(sim::AccessSituation::Unauthorised));
    Read();
    EXPECT_EQ(window->TextLCD_Display_Unauth_Card1->text(), "");
    EXPECT_EQ(window->Label_LCD_Default_Unauth_Card2->text(), "Default Text active");
    EXPECT_EQ(window->TextLCD_Display_Auth_Card2->text(),
              QString::fromStdString(Text16("Door is open")));
}

TEST_F(SimBoardTest, TheModeFlagDecidesHowTheBoardStarts)
{
    OpenAndRead();
    window->Command_ActiveAccessCtrl->click();
    EXPECT_EQ(Eeprom(256, 1), ByteBuffer{0xA5});
    Read();
    EXPECT_FALSE(window->Shape_ActivationStatus->isHidden());
    Board().PowerCycle();
    EXPECT_EQ(Board().Mode(), sim::BoardMode::AccessControl);

    window->Command_DeactiveAccessCtrl->click();
    EXPECT_EQ(Eeprom(256, 1), ByteBuffer{0xFF});
    Read();
    EXPECT_TRUE(window->Shape_ActivationStatus->isHidden());
    Board().PowerCycle();
    EXPECT_EQ(Board().Mode(), sim::BoardMode::Standby);
}

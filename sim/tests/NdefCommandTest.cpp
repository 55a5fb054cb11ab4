// The console's ndef command, the card's memory read back through the board's
// READ frames.
#include "sim/SimConsole.h"
#include "sim/tests/BoardTestSupport.h"

#include <ostream>
#include <string>
#include <vector>

namespace sim::test {
namespace {

using Lines = std::vector<std::string>;

// Activates the one card in the field and reads `bytes` bytes from page
// `first` on, four pages a READ.
std::string ReadThroughBoard(ReaderBoard& board, int first, std::size_t bytes)
{
    const std::string activated = Exchange(board, "A5 40 00");
    EXPECT_EQ(activated.substr(0, 8), "A5 00 0C") << activated;
    Bytes memory;
    for (int page = first; memory.size() < bytes; page += 4) {
        board.Receive(Bytes{0xA5, 0x30, 0x01, static_cast<std::uint8_t>(page)});
        const Bytes answer = board.TakeOutput();
        if (answer.size() != 19 || answer[1] != 0x00) {
            ADD_FAILURE() << "READ " << page << ": " << SpacedHex(answer);
            return {};
        }
        memory.insert(memory.end(), answer.begin() + 3, answer.end());
    }
    memory.resize(bytes);
    return SpacedHex(memory);
}

struct NdefCase {
    const char* name;
    std::string place; // the one card
    std::string command;
    Lines reply;
    std::string memory; // from page 3 on, the capability container first
};

void PrintTo(const NdefCase& c, std::ostream* os)
{
    *os << c.name;
}

class NdefCommand : public ::testing::TestWithParam<NdefCase> {};

TEST_P(NdefCommand, ReplyAndMemory)
{
    ReaderBoard board;
    SimConsole console(board);
    ASSERT_EQ(console.Execute(GetParam().place).lines.back(), "ok");
    EXPECT_EQ(console.Execute(GetParam().command).lines, GetParam().reply);
    const std::size_t bytes = (GetParam().memory.size() + 1) / 3;
    EXPECT_EQ(ReadThroughBoard(board, 3, bytes), GetParam().memory);
}

constexpr const char* Ntag213 = "place ntag213 04132233445566";
// What an NTAG213 comes with, the capability container first.
constexpr const char* Ntag213Default = "E1 10 12 00 03 14 D1 01 10 55 04 6F 72 76 61 6E "
                                       "74 61 2E 65 78 61 6D 70 6C 65 FE 00";
// 136 URI bytes after "https://": the TLVs fill the 144 bytes exactly.
const std::string Fits = "https://" + std::string(136, 'a');

INSTANTIATE_TEST_SUITE_P(
    Table, NdefCommand,
    ::testing::Values(
        NdefCase{"UriWithHttpsWww",
                 Ntag213,
                 "ndef 04132233445566 uri https://www.example.org",
                 {"ok"},
                 "E1 10 12 00 03 10 D1 01 0C 55 02 65 78 61 6D 70 6C 65 2E 6F 72 67 FE 00"},
        NdefCase{"UriWithHttpWwwNotJustHttp",
                 Ntag213,
                 "ndef 04132233445566 uri http://www.a.b",
                 {"ok"},
                 "E1 10 12 00 03 08 D1 01 04 55 01 61 2E 62 FE 00"},
        NdefCase{"UriWithHttp",
                 Ntag213,
                 "ndef 04132233445566 uri http://a.b",
                 {"ok"},
                 "E1 10 12 00 03 08 D1 01 04 55 03 61 2E 62 FE 00"},
        NdefCase{"UriWithMailto",
                 Ntag213,
                 "ndef 04132233445566 uri mailto:x@y",
                 {"ok"},
                 "E1 10 12 00 03 08 D1 01 04 55 06 78 40 79 FE 00"},
        NdefCase{"UriWithoutPrefix",
                 Ntag213,
                 "ndef 04132233445566 uri urn:x",
                 {"ok"},
                 "E1 10 12 00 03 0A D1 01 06 55 00 75 72 6E 3A 78 FE 00"},
        NdefCase{"TextWithSpacesAndUtf8",
                 Ntag213,
                 "ndef 04132233445566 text Hej d\xC3\xA5",
                 {"ok"},
                 "E1 10 12 00 03 0E D1 01 0A 54 02 65 6E 48 65 6A 20 64 C3 A5 FE 00 00 00"},
        NdefCase{"ClearLeavesAnEmptyMessageAndZeros",
                 Ntag213,
                 "ndef 04132233445566 clear",
                 {"ok"},
                 "E1 10 12 00 03 00 FE 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                 "00 00"},
        NdefCase{"UltralightGetsACapabilityContainer",
                 "place ul 04112233445566",
                 "ndef 04112233445566 uri https://a",
                 {"ok"},
                 "E1 10 06 00 03 06 D1 01 02 55 04 61 FE 00 00 00"},
        NdefCase{"Ev1SmallGetsACapabilityContainer",
                 "place ulev1-20 04202233445566",
                 "ndef 04202233445566 uri https://a",
                 {"ok"},
                 "E1 10 06 00 03 06 D1 01 02 55 04 61 FE 00 00 00"},
        NdefCase{"Ev1LargeGetsACapabilityContainer",
                 "place ulev1-41 04412233445566",
                 "ndef 04412233445566 uri https://a",
                 {"ok"},
                 "E1 10 10 00 03 06 D1 01 02 55 04 61 FE 00 00 00"},
        NdefCase{"UltralightCGetsACapabilityContainer",
                 "place ulc 040C2233445566",
                 "ndef 040C2233445566 text a",
                 {"ok"},
                 "E1 10 12 00 03 08 D1 01 04 54 02 65 6E 61 FE 00"},
        NdefCase{"TooLongIsRefusedAndTheCardKept",
                 Ntag213,
                 "ndef 04132233445566 uri " + Fits + "a",
                 {"error: the message takes 145 bytes, the data area holds 144"},
                 Ntag213Default},
        NdefCase{"TooLongForAnUltralightKeepsItsOtpPage",
                 "place ul 04112233445566",
                 "ndef 04112233445566 text " + std::string(39, 'a'),
                 {"error: the message takes 49 bytes, the data area holds 48"},
                 "00 00 00 00 00 00 00 00"},
        NdefCase{"UnknownUid",
                 Ntag213,
                 "ndef 04132233445567 uri https://a",
                 {"error: no Ultralight with UID 04 13 22 33 44 55 67 in the field"},
                 Ntag213Default},
        NdefCase{"CardWithoutPages",
                 Ntag213,
                 "ndef 1A2B3C4D uri https://a",
                 {"error: no Ultralight with UID 1A 2B 3C 4D in the field"},
                 Ntag213Default},
        NdefCase{"UriWithoutText",
                 Ntag213,
                 "ndef 04132233445566 uri",
                 {"error: ndef UID uri TEXT, ndef UID text TEXT or ndef UID clear"},
                 Ntag213Default},
        NdefCase{"UnknownRecordKind",
                 Ntag213,
                 "ndef 04132233445566 mime a",
                 {"error: ndef UID uri TEXT, ndef UID text TEXT or ndef UID clear"},
                 Ntag213Default}),
    [](const auto& info) { return std::string(info.param.name); });

// The last byte of the data area: a message that fills it leaves the
// dynamic lock page (40) as it was.
TEST(NdefCommand, AMessageThatFillsTheDataAreaEndsAtItsLastByte)
{
    ReaderBoard board;
    SimConsole console(board);
    ASSERT_EQ(console.Execute(Ntag213).lines.back(), "ok");
    ASSERT_EQ(console.Execute("ndef 04132233445566 uri " + Fits).lines, Lines{"ok"});
    const std::string memory = ReadThroughBoard(board, 4, 37 * 4);
    EXPECT_EQ(memory.substr(0, 17), "03 8D D1 01 89 55");
    EXPECT_EQ(memory.substr(35 * 12), "61 61 61 FE 00 00 00 BD") << "page 39 and the lock page";
}

// Past 254 message bytes the TLV length takes three bytes, past 255 payload
// bytes the record its long form.
TEST(NdefCommand, LongMessagesTakeTheLongLengths)
{
    ReaderBoard board;
    SimConsole console(board);
    ASSERT_EQ(console.Execute("place ntag216 04162233445566").lines.back(), "ok");
    ASSERT_EQ(console.Execute("ndef 04162233445566 text " + std::string(300, 'z')).lines,
              Lines{"ok"});
    // Payload 2 + "en" + 300 = 303 (01 2F); record 2 + 4 + 1 + 303 = 310 (01 36).
    const std::string memory = ReadThroughBoard(board, 4, 4 + 310 + 1 + 3);
    EXPECT_EQ(memory.substr(0, 14 * 3), "03 FF 01 36 C1 01 00 00 01 2F 54 02 65 6E ");
    EXPECT_EQ(memory.substr(memory.size() - 17), "7A 7A FE 00 00 00");
}

} // namespace
} // namespace sim::test

// orvanta-cli end to end: the program run as a process against
// orvanta-reader-sim on a pseudo-terminal, each command's output and exit
// status. Expected card values come from the chips' datasheets (named where
// used), not from the simulator.
#include "cli/tests/CliProcess.h"
#include "tests/support/ReaderSimProcess.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// An NTAG215 with the UID the tests use throughout.
constexpr char Ntag215Uid[] = "04A1B2C3D4E5F6";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class CliOverSimulator : public ::testing::Test {
protected:
    void Start(const std::vector<std::string>& simArguments)
    {
        ASSERT_TRUE(board.Start(simArguments));
        ASSERT_TRUE(dir.isValid());
    }
    CliResult Cli(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), {"--port", board.PtyPath()});
        return CliProcess::Run(arguments);
    }
    std::string Path(const char* name) const
    {
        return dir.filePath(QLatin1String(name)).toStdString();
    }
    // The page map line of one page (dump without a file).
    std::string PageLine(int page)
    {
        const CliResult dump = Cli({"dump"});
        const std::vector<std::string> lines = Lines(dump.out);
        return page < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(page)] : "";
    }

    ReaderSimProcess board;
    QTemporaryDir dir;
};

TEST(CliCommandLine, HelpVersionAndUsageErrors)
{
    const CliResult help = CliProcess::Run({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    for (const char* row : {"  0  done", "  1  the operation failed", "  2  usage", "  3  the port",
                            "  4  a file", "  5  refused as unsafe", "  6  the board went away"})
        EXPECT_NE(help.out.find(row), std::string::npos) << row;
    EXPECT_TRUE(help.err.empty());
    EXPECT_EQ(CliProcess::Run({"--version"}).exitStatus, 0);

    // None of these reaches the port (there is none): a usage error comes first.
    const std::vector<std::vector<std::string>> usage = {
        {},
        {"frobnicate"},
        {"dump", "--format", "pm4"},
        {"dump", "--bogus"},
        {"poll", "--interval"},
        {"poll", "--interval", "0"},
        {"poll", "--count", "-3"},
        {"poll", "--topic", "site"},
        {"poll", "--accept-commands"},
        {"page", "write", "4", "010203"},
        {"page", "write", "256", "01020304"},
        {"page", "write", "4", "0102030G"},
        {"ndef", "write", "mail", "x"},
        {"ndef", "write", "uri", "https://x", "--lang", "de"},
        {"uids", "add", "0102030405060708090A"},
        {"uids", "remove", "FF010203"},
        {"lcd", "7", "Hello"},
        {"lcd", "1", "seventeen chars!!"},
        {"raw", "123"},
        {"raw", "30", "--expect", "300"},
        {"info", "extra"},
    };
    for (const auto& arguments : usage) {
        std::vector<std::string> withPort = arguments;
        withPort.insert(withPort.begin(), {"--port", "/nonexistent/port"});
        const CliResult result = CliProcess::Run(withPort);
        std::string shown;
        for (const std::string& a : arguments)
            shown += a + " ";
        EXPECT_EQ(result.exitStatus, 2) << shown << result.err;
        EXPECT_TRUE(result.out.empty()) << shown;
        EXPECT_NE(result.err.find("orvanta-cli: "), std::string::npos) << shown;
    }
}

TEST(CliCommandLine, APortThatDoesNotOpenSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string plain = dir.filePath(QStringLiteral("plain")).toStdString();
    WriteFile(plain, "not a port");
    struct Case {
        std::string port;
        const char* cause;
    };
    const std::vector<Case> cases = {
        {dir.filePath(QStringLiteral("gone")).toStdString(), "gone"},
        {plain, "not a serial port"},
    };
    for (const Case& c : cases) {
        const CliResult result = CliProcess::Run({"--port", c.port, "info"});
        EXPECT_EQ(result.exitStatus, 3) << c.port;
        EXPECT_NE(result.err.find(c.port), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.cause), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    // ORVANTA_PORT names the port as --port does; the option wins.
    const CliResult fromEnvironment = CliProcess::Run({"info"}, {"ORVANTA_PORT=" + plain});
    EXPECT_EQ(fromEnvironment.exitStatus, 3);
    EXPECT_NE(fromEnvironment.err.find(plain), std::string::npos);
}

TEST_F(CliOverSimulator, InfoAndDumpOfAnNtag215)
{
    Start({"--card", std::string("ntag215:") + Ntag215Uid, "--ndef-uri", "https://example.org/a"});
    const CliResult info = Cli({"info"});
    EXPECT_EQ(info.exitStatus, 0) << info.err;
    const std::vector<std::string> lines = Lines(info.out);
    // NTAG213/215/216 datasheet, 8.5 and 9: ATQA 0044h (44 00 on air), SAK 00h;
    // 8.5.7: AUTH0 FFh and ACCESS 00h as delivered, the window's protection notes.
    for (const std::string& expected :
         {std::string("UID:   ") + Ntag215Uid, std::string("ATQA:  4400"), std::string("SAK:   00"),
          std::string("kind:  NTAG215 (135 pages)"),
          std::string("NDEF:  URI record: https://example.org/a"),
          std::string("guard: Password protection: not protected (AUTH0 FF)"),
          std::string("guard: ACCESS 00: PROT clear, CFGLCK clear, NFC counter off, AUTHLIM 0 "
                      "(no limit)")})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected << "\n"
                                                                                << info.out;

    const CliResult json = Cli({"--json", "info"});
    EXPECT_EQ(json.exitStatus, 0);
    ASSERT_EQ(Lines(json.out).size(), 1u);
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(object.value(QStringLiteral("uid")).toString().toStdString(), Ntag215Uid);
    EXPECT_EQ(object.value(QStringLiteral("pages")).toInt(), 135);

    const CliResult dump = Cli({"dump"});
    EXPECT_EQ(dump.exitStatus, 0) << dump.err;
    const std::vector<std::string> pages = Lines(dump.out);
    ASSERT_EQ(pages.size(), 135u);
    // BCC0 = 88h ^ 04 ^ A1 ^ B2 = 9F (ISO/IEC 14443-3, 6.5.4); page 2 byte 1 is
    // the NTAG's internal byte 48h and page 3 the NTAG215's capability
    // container E1 10 3E 00 (datasheet 8.5.1 and 8.5.6).
    EXPECT_EQ(pages[0].substr(0, 23), "  0 (0x00)  04 A1 B2 9F");
    EXPECT_EQ(pages[2].substr(12, 5), "04 48");
    EXPECT_EQ(pages[3].substr(0, 23), "  3 (0x03)  E1 10 3E 00");
    EXPECT_NE(pages[0].find("serial number"), std::string::npos);
}

TEST_F(CliOverSimulator, WithoutACardEveryTagCommandFailsAtTheCard)
{
    Start({});
    for (const std::vector<std::string>& command :
         std::vector<std::vector<std::string>>{{"info"},
                                               {"dump"},
                                               {"ndef", "read"},
                                               {"page", "write", "4", "01020304", "--yes"},
                                               {"uids", "add"}}) {
        const CliResult result = Cli(command);
        EXPECT_EQ(result.exitStatus, 1) << command[0] << ": " << result.err;
        EXPECT_NE(result.err.find("no card"), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
}

TEST_F(CliOverSimulator, PageWriteKeepsTheGuards)
{
    Start({"--card", std::string("ntag215:") + Ntag215Uid});
    const std::string pageThree = PageLine(3);
    struct Case {
        std::vector<std::string> arguments;
        int exitStatus;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{"page", "write", "0", "01020304", "--yes"}, 5, "serial number"},
        {{"page", "write", "3", "E1 10 3E 0F", "--yes"}, 5, "--otp"},
        {{"page", "write", "130", "010000BD", "--yes"}, 5, "--locks"},
        {{"page", "write", "131", "04000000", "--yes"}, 5, "--config"},
        {{"page", "write", "4", "01020304"}, 5, "only --yes confirms"},
        {{"page", "write", "135", "01020304", "--yes"}, 1, "no page 135"},
        // Digits only after "0x": strtol would take a blank, a sign or a second "0x".
        {{"page", "write", "0x 5", "01020304", "--yes"}, 2, "must be 0 to 255"},
        {{"page", "write", "0x+5", "01020304", "--yes"}, 2, "must be 0 to 255"},
        {{"page", "write", "0x-0", "01020304", "--yes"}, 2, "must be 0 to 255"},
        {{"page", "write", "0x0x5", "01020304", "--yes"}, 2, "must be 0 to 255"},
    };
    for (const Case& c : cases) {
        const CliResult result = Cli(c.arguments);
        EXPECT_EQ(result.exitStatus, c.exitStatus) << c.arguments[2] << ": " << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
    EXPECT_EQ(PageLine(3), pageThree);
    EXPECT_EQ(PageLine(4).substr(12, 11), "03 14 D1 01") << "refused writes left page 4 alone";

    const CliResult written = Cli({"page", "write", "4", "DEADBEEF", "--yes"});
    EXPECT_EQ(written.exitStatus, 0) << written.err;
    EXPECT_EQ(written.out, "Written and read back equal: 1 page (4)\n");
    EXPECT_EQ(PageLine(4).substr(12, 11), "DE AD BE EF");

    // Lock0 bit 4 (L4) makes page 4 read-only (NTAG213/215/216 datasheet 8.5.2).
    ASSERT_TRUE(board.Command(std::string("pages ") + Ntag215Uid + " 2 04 48 10 00"));
    const CliResult locked = Cli({"page", "write", "4", "01020304", "--yes"});
    EXPECT_EQ(locked.exitStatus, 1);
    EXPECT_NE(locked.err.find("Page 4 (user data) is not written: locked"), std::string::npos)
        << locked.err;
}

// Raw pages of the card differing only in page 2's static lock bytes
// (NTAG213/215/216 datasheet 8.5.2: bytes 2 and 3 of page 2): a restore
// without --locks writes nothing, says that only one-way pages differ, and
// with --json says it as JSON.
TEST_F(CliOverSimulator, ARestoreWhereOnlyOneWayPagesDifferSaysSo)
{
    Start({"--card", std::string("ntag215:") + Ntag215Uid});
    const std::string file = Path("card.bin");
    ASSERT_EQ(Cli({"dump", "-o", file}).exitStatus, 0);
    std::string pages = ReadFile(file);
    ASSERT_EQ(pages.size(), 135u * 4);
    pages[2 * 4 + 2] = '\x10'; // L4: page 4 read-only
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << pages;
    }
    const std::string before = PageLine(2);

    const CliResult plain = Cli({"restore", file, "--yes"});
    EXPECT_EQ(plain.exitStatus, 5) << plain.err;
    EXPECT_NE(plain.err.find("differs from the card only in one-way page 2"), std::string::npos)
        << plain.err;
    EXPECT_EQ(plain.err.find("holds what the card holds"), std::string::npos) << plain.err;

    const CliResult json = Cli({"--json", "restore", file, "--yes"});
    EXPECT_EQ(json.exitStatus, 5);
    ASSERT_EQ(Lines(json.out).size(), 1u) << json.out;
    QJsonParseError error{};
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out;
    EXPECT_TRUE(object.value(QStringLiteral("written")).toArray().isEmpty());
    bool namesPage2 = false;
    for (const QJsonValue& skipped : object.value(QStringLiteral("skipped")).toArray())
        namesPage2 |= skipped.toObject().value(QStringLiteral("page")).toInt() == 2
                      && skipped.toObject().value(QStringLiteral("reason")).toString()
                             == QStringLiteral("one-way, not chosen");
    EXPECT_TRUE(namesPage2) << json.out;
    EXPECT_EQ(PageLine(2), before);
}

// The words the program shares with the windows come in the user's
// language, as the windows' do; without a translation they stay English.
TEST_F(CliOverSimulator, TheSharedWordsComeInGermanUnderAGermanLocale)
{
    Start({"--card", std::string("ntag213:") + Ntag215Uid});
    const std::string file = Path("ntag213.bin");
    ASSERT_EQ(Cli({"dump", "-o", file}).exitStatus, 0);
    ASSERT_TRUE(board.Command("remove all"));
    ASSERT_TRUE(board.Command("place ul 04AABBCCDDEEFF"));
    const std::vector<std::string> restore = {"--port", board.PtyPath(), "restore", file, "--yes"};
    const CliResult german = CliProcess::Run(restore, {"LC_ALL=de_DE.UTF-8", "LANGUAGE=de"});
    EXPECT_EQ(german.exitStatus, 5);
    EXPECT_NE(german.err.find("Das Abbild enthält 45 Seiten, die Karte 16"), std::string::npos)
        << german.err;
    const CliResult english = CliProcess::Run(restore, {"LC_ALL=C", "LANGUAGE="});
    EXPECT_NE(english.err.find("The dump holds 45 pages, the card 16"), std::string::npos)
        << english.err;
}

TEST_F(CliOverSimulator, ADumpRestoredToAnotherCardOfTheSameKind)
{
    Start({"--card", std::string("ntag215:") + Ntag215Uid, "--ndef-uri",
           "https://example.org/first"});
    const std::string file = Path("first.json");
    const CliResult saved = Cli({"dump", "-o", file});
    ASSERT_EQ(saved.exitStatus, 0) << saved.err;
    EXPECT_TRUE(saved.out.empty());
    EXPECT_NE(ReadFile(file).find("\"FileType\": \"mfu\""), std::string::npos);

    ASSERT_TRUE(board.Command("remove all"));
    ASSERT_TRUE(board.Command("place ntag215 04112233445566"));
    const CliResult unconfirmed = Cli({"restore", file});
    EXPECT_EQ(unconfirmed.exitStatus, 5);
    const CliResult restored = Cli({"restore", file, "--yes"});
    EXPECT_EQ(restored.exitStatus, 0) << restored.err;
    EXPECT_NE(restored.out.find("Skipped, serial number, never written: 0-1"), std::string::npos)
        << restored.out;
    const CliResult read = Cli({"ndef", "read"});
    EXPECT_NE(read.out.find("URI: https://example.org/first"), std::string::npos) << read.out;

    const CliResult wrongSize = [&] {
        EXPECT_TRUE(board.Command("remove all"));
        EXPECT_TRUE(board.Command("place ul 04AABBCCDDEEFF"));
        return Cli({"restore", file, "--yes"});
    }();
    EXPECT_EQ(wrongSize.exitStatus, 5);
    EXPECT_NE(wrongSize.err.find("135 pages, the card 16"), std::string::npos) << wrongSize.err;

    for (const std::string& bad : {Path("missing.json"), dir.path().toStdString()}) {
        const CliResult result = Cli({"restore", bad, "--yes"});
        EXPECT_EQ(result.exitStatus, 4) << bad;
    }
    const CliResult unsaved = Cli({"dump", "-o", Path("no/such/folder.bin")});
    EXPECT_EQ(unsaved.exitStatus, 4);
}

TEST_F(CliOverSimulator, NdefWriteFormatAndWhatDoesNotFit)
{
    Start({"--card", "ul:04112233445566"});
    // A blank MIFARE Ultralight: page 3 holds OTP zeros. Formatting writes
    // the capability container of a 48-byte data area, E1 10 06 00 (NFC
    // Forum Type 2 Tag, 6.1: byte 2 is the data area's size / 8), and the
    // empty NDEF message 03 00 FE. Page 3 is one-way: only --otp writes it.
    const CliResult unnamed = Cli({"ndef", "format", "--yes"});
    EXPECT_EQ(unnamed.exitStatus, 5);
    EXPECT_NE(unnamed.err.find("--otp"), std::string::npos) << unnamed.err;
    EXPECT_EQ(PageLine(3).substr(12, 11), "00 00 00 00");
    const CliResult format = Cli({"ndef", "format", "--otp", "--yes"});
    EXPECT_EQ(format.exitStatus, 0) << format.err;
    EXPECT_EQ(PageLine(3).substr(12, 11), "E1 10 06 00");
    EXPECT_EQ(PageLine(4).substr(12, 8), "03 00 FE");

    const CliResult tooLong = Cli({"ndef", "write", "text", std::string(60, 'x'), "--yes"});
    EXPECT_EQ(tooLong.exitStatus, 5);
    EXPECT_NE(tooLong.err.find("room for 48"), std::string::npos) << tooLong.err;

    const CliResult uri = Cli({"ndef", "write", "uri", "https://example.org/b", "--yes"});
    EXPECT_EQ(uri.exitStatus, 0) << uri.err;
    const CliResult again = Cli({"ndef", "write", "uri", "https://example.org/b", "--yes"});
    EXPECT_EQ(again.exitStatus, 0);
    EXPECT_NE(again.err.find("already"), std::string::npos);
    const CliResult text = Cli({"ndef", "write", "text", "Hallo", "--lang", "de", "--yes"});
    EXPECT_EQ(text.exitStatus, 0) << text.err;
    const CliResult json = Cli({"--json", "ndef", "read"});
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    const QJsonObject record = object.value(QStringLiteral("records")).toArray().at(0).toObject();
    EXPECT_EQ(record.value(QStringLiteral("text")).toString(), QStringLiteral("Hallo"));
    EXPECT_EQ(record.value(QStringLiteral("language")).toString(), QStringLiteral("de"));
}

// Several records in one message, read back as JSON with their decoded
// fields, saved as a raw message, written back from the file, and the NDEF
// area locked: afterwards a write is refused for that reason.
TEST_F(CliOverSimulator, NdefRecordsOfSeveralKindsReadSavedWrittenBackAndLocked)
{
    Start({"--card", std::string("ntag215:") + Ntag215Uid});
    const CliResult wrote =
        Cli({"ndef", "write", "wifi", "vcard", "uri", "https://example.org", "--ssid", "Home",
             "--key", "12345678", "--name", "Jane Doe", "--tel", "+4930", "--yes"});
    ASSERT_EQ(wrote.exitStatus, 0) << wrote.err;

    const std::string saved = Path("message.ndef");
    const CliResult json = Cli({"--json", "ndef", "read", "--save", saved});
    ASSERT_EQ(json.exitStatus, 0) << json.err;
    const QJsonArray records = QJsonDocument::fromJson(QByteArray::fromStdString(json.out))
                                   .object()
                                   .value(QStringLiteral("records"))
                                   .toArray();
    ASSERT_EQ(records.size(), 3) << json.out;
    const auto field = [&](int record, int index) {
        const QJsonObject f = records.at(record)
                                  .toObject()
                                  .value(QStringLiteral("fields"))
                                  .toArray()
                                  .at(index)
                                  .toObject();
        return (f.value(QStringLiteral("name")).toString() + QStringLiteral("=")
                + f.value(QStringLiteral("value")).toString())
            .toStdString();
    };
    EXPECT_EQ(records.at(0).toObject().value(QStringLiteral("kind")).toString(),
              QStringLiteral("wifi"));
    EXPECT_EQ(field(0, 0), "SSID=Home");
    EXPECT_EQ(field(0, 1), "Authentication=WPA2-Personal");
    EXPECT_EQ(field(0, 3), "Network key=12345678");
    EXPECT_EQ(records.at(1).toObject().value(QStringLiteral("kind")).toString(),
              QStringLiteral("vcard"));
    EXPECT_EQ(field(1, 0), "Name=Jane Doe");
    EXPECT_EQ(field(1, 1), "Phone=+4930");
    EXPECT_EQ(records.at(2).toObject().value(QStringLiteral("uri")).toString(),
              QStringLiteral("https://example.org"));
    // The raw message: the first record's header 92 (MB, SR, media type),
    // type length 23, "application/vnd.wfa.wsc" (NDEF record layout).
    const std::string file = ReadFile(saved);
    ASSERT_GT(file.size(), 26u);
    EXPECT_EQ(file.substr(0, 2), std::string("\x92\x17"));
    EXPECT_EQ(file.substr(3, 23), "application/vnd.wfa.wsc");

    ASSERT_EQ(Cli({"ndef", "format", "--yes"}).exitStatus, 0);
    EXPECT_EQ(PageLine(4).substr(12, 8), "03 00 FE");
    const CliResult back = Cli({"ndef", "write", "file", saved, "--yes"});
    ASSERT_EQ(back.exitStatus, 0) << back.err;
    EXPECT_EQ(Cli({"--json", "ndef", "read"}).out, json.out);

    const CliResult unconfirmed = Cli({"ndef", "lock"});
    EXPECT_EQ(unconfirmed.exitStatus, 5);
    EXPECT_NE(unconfirmed.err.find("cannot be undone"), std::string::npos) << unconfirmed.err;
    EXPECT_NE(unconfirmed.err.find("NTAG215"), std::string::npos) << unconfirmed.err;
    const CliResult locked = Cli({"ndef", "lock", "--yes"});
    ASSERT_EQ(locked.exitStatus, 0) << locked.err;
    EXPECT_EQ(PageLine(3).substr(12, 11), "E1 10 3E 0F");
    const CliResult refused = Cli({"ndef", "write", "uri", "https://example.org/b", "--yes"});
    EXPECT_EQ(refused.exitStatus, 5);
    EXPECT_NE(refused.err.find("read-only"), std::string::npos) << refused.err;
}

TEST_F(CliOverSimulator, AHostileTextRecordIsShownEscaped)
{
    Start({"--card", "ul:04112233445566"});
    // A Text record (NFC Forum RTD Text: status byte 02, "en") whose text
    // clears the screen, colours it, reverses the line (U+202E RIGHT-TO-LEFT
    // OVERRIDE) and breaks it: ESC [ 2 J, ESC [ 3 1 m, E2 80 AE, CR LF.
    const std::string text = "A\x1b[2J\x1b[31mB\xe2\x80\xae"
                             "C\r\nD";
    std::string payload = "\x02"
                          "en"
                          + text;
    std::string record =
        std::string("\xD1\x01", 2) + static_cast<char>(payload.size()) + "T" + payload;
    std::string tlv = std::string("\x03", 1) + static_cast<char>(record.size()) + record + "\xFE";
    while (tlv.size() % 4 != 0)
        tlv += '\0';
    std::string hex;
    for (const unsigned char c : tlv) {
        char two[4];
        std::snprintf(two, sizeof two, "%02X", c);
        hex += two;
    }
    ASSERT_TRUE(board.Command("pages 04112233445566 3 E1100600" + hex));

    const CliResult shown = Cli({"ndef", "read"});
    EXPECT_EQ(shown.exitStatus, 0) << shown.err;
    EXPECT_EQ(shown.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(shown.out.find('\r'), std::string::npos);
    EXPECT_EQ(shown.out.find("\xe2\x80\xae"), std::string::npos);
    EXPECT_NE(shown.out.find("Text: A\\x1b[2J\\x1b[31mB\\u202eC\\x0d\\x0aD"), std::string::npos)
        << shown.out;
    const CliResult info = Cli({"info"});
    EXPECT_EQ(info.out.find('\x1b'), std::string::npos);

    const CliResult json = Cli({"--json", "ndef", "read"});
    EXPECT_EQ(json.exitStatus, 0);
    ASSERT_EQ(Lines(json.out).size(), 1u) << json.out;
    EXPECT_EQ(json.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(json.out.find("\xe2\x80\xae"), std::string::npos);
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out;
    const QJsonObject read =
        document.object().value(QStringLiteral("records")).toArray().at(0).toObject();
    EXPECT_EQ(read.value(QStringLiteral("text")).toString().toStdString(), text);
}

TEST_F(CliOverSimulator, EepromBackupAndRestore)
{
    Start({});
    const std::string backup = Path("eeprom.bin");
    const CliResult saved = Cli({"eeprom", "backup", backup});
    ASSERT_EQ(saved.exitStatus, 0) << saved.err;
    EXPECT_EQ(saved.err, "The reader's 512 EEPROM bytes were saved to " + backup + ".\n");
    std::string image = ReadFile(backup);
    ASSERT_EQ(image.size(), 512u);

    image[344] = 'Z'; // the first character of the card polling line
    const std::string changed = Path("changed.bin");
    WriteFile(changed, image);
    EXPECT_EQ(Cli({"eeprom", "restore", changed}).exitStatus, 5);
    const CliResult restored = Cli({"eeprom", "restore", changed, "--yes"});
    EXPECT_EQ(restored.exitStatus, 0) << restored.err;
    EXPECT_EQ(restored.out, "written 1 bytes\n");
    EXPECT_NE(restored.err.find("1 bytes of " + changed
                                + " were written to the reader's EEPROM; every one was read back."),
              std::string::npos)
        << restored.err;
    ASSERT_EQ(Cli({"eeprom", "backup", backup}).exitStatus, 0);
    EXPECT_EQ(ReadFile(backup), image);

    WriteFile(changed, image.substr(0, 100));
    const CliResult shortFile = Cli({"eeprom", "restore", changed, "--yes"});
    EXPECT_EQ(shortFile.exitStatus, 4);
    EXPECT_NE(shortFile.err.find("The file holds 100 bytes, a backup 512; nothing was written."),
              std::string::npos)
        << shortFile.err;
    EXPECT_EQ(Cli({"eeprom", "backup", dir.path().toStdString()}).exitStatus, 4);
}

TEST_F(CliOverSimulator, CardListAndDisplayTexts)
{
    Start({"--card", "ul:04112233445566"});
    // Enrolling the card in the field: a 7-byte UID goes in its cascade
    // form (cascade tag 88h, ISO/IEC 14443-3, 6.5.4), which the file shows.
    const CliResult enrolled = Cli({"uids", "add"});
    EXPECT_EQ(enrolled.exitStatus, 0) << enrolled.err;
    EXPECT_EQ(enrolled.out, "04112233445566\n");
    EXPECT_EQ(Cli({"uids", "add", "01:02:03:04"}).exitStatus, 0);
    const CliResult twice = Cli({"uids", "add", "01020304"});
    EXPECT_EQ(twice.exitStatus, 0);
    EXPECT_NE(twice.err.find("Added to the reader's UID list: 0, already listed: 1."),
              std::string::npos)
        << twice.err;
    EXPECT_EQ(Cli({"uids", "list"}).out, "1 04112233445566\n2 01020304\n");
    // The list is its ten slots of eight bytes (EEPROM 264 to 343): 80 byte
    // reads (command F6h) and no other.
    const CliResult traced = Cli({"--trace", "uids", "list"});
    std::vector<int> readAddresses;
    for (const std::string& line : Lines(traced.err)) {
        const std::size_t at = line.find("->  A5 F6 02 ");
        if (at != std::string::npos)
            readAddresses.push_back(std::stoi(line.substr(at + 13, 2), nullptr, 16) * 256
                                    + std::stoi(line.substr(at + 16, 2), nullptr, 16));
    }
    ASSERT_EQ(readAddresses.size(), 80u) << traced.err;
    EXPECT_EQ(readAddresses.front(), 264);
    EXPECT_EQ(readAddresses.back(), 343);

    const std::string list = Path("cards.txt");
    ASSERT_EQ(Cli({"uids", "export", list}).exitStatus, 0);
    EXPECT_EQ(ReadFile(list).substr(0, 36), "88 04 11 22 33 44 55 66\n01 02 03 04\n");
    EXPECT_EQ(Cli({"uids", "remove", "01020304"}).exitStatus, 0);
    EXPECT_EQ(Cli({"uids", "remove", "01020304"}).exitStatus, 1);
    // A 4-byte UID that begins as the listed 7-byte one is another card.
    EXPECT_EQ(Cli({"uids", "remove", "04112233"}).exitStatus, 1);
    // A UID beginning with FF would read back as a free slot.
    EXPECT_EQ(Cli({"uids", "add", "FF010203"}).exitStatus, 2);
    EXPECT_EQ(Cli({"--json", "uids", "list"}).out, "{\"slot\":1,\"uid\":\"04112233445566\"}\n");
    ASSERT_EQ(Cli({"uids", "import", list}).exitStatus, 0);
    EXPECT_EQ(Cli({"uids", "list"}).out, "1 04112233445566\n2 01020304\n");
    WriteFile(list, "\n");
    EXPECT_EQ(Cli({"uids", "import", list}).exitStatus, 5) << "an empty list asks first";
    EXPECT_EQ(Cli({"uids", "list"}).out, "1 04112233445566\n2 01020304\n");
    EXPECT_EQ(Cli({"uids", "import", list, "--yes"}).exitStatus, 0);
    EXPECT_EQ(Cli({"uids", "list"}).out, "");
    WriteFile(list, "01 02 0X\n");
    const CliResult badList = Cli({"uids", "import", list});
    EXPECT_EQ(badList.exitStatus, 4);
    EXPECT_NE(badList.err.find("Line 1, column 8 of the card list"), std::string::npos)
        << badList.err;

    // Line 1 is the card polling text's first line, at EEPROM address 344.
    EXPECT_EQ(Cli({"lcd", "1", "Hello"}).exitStatus, 0);
    const std::string image = Path("eeprom.bin");
    ASSERT_EQ(Cli({"eeprom", "backup", image}).exitStatus, 0);
    EXPECT_EQ(ReadFile(image).substr(344, 16), "Hello           ");
    // The display's characters (HD44780U datasheet, table 4, ROM A00): u
    // umlaut is 0xF5; a capital umlaut, which the ROM lacks, is refused.
    EXPECT_EQ(Cli({"lcd", "2", "T\xc3\xbcr"}).exitStatus, 0);
    ASSERT_EQ(Cli({"eeprom", "backup", image}).exitStatus, 0);
    EXPECT_EQ(ReadFile(image).substr(360, 4), "T\xF5r ");
    const CliResult capital = Cli({"lcd", "2", "\xc3\x9c"});
    EXPECT_EQ(capital.exitStatus, 2);
    EXPECT_NE(capital.err.find("The reader's display cannot show"), std::string::npos)
        << capital.err;
    EXPECT_EQ(Cli({"lcd", "1", "--default"}).exitStatus, 0);
    ASSERT_EQ(Cli({"eeprom", "backup", image}).exitStatus, 0);
    EXPECT_EQ(static_cast<unsigned char>(ReadFile(image)[344]), 0xFF);
}

TEST_F(CliOverSimulator, RawFramesAndTheTrace)
{
    Start({"--card", std::string("ntag215:") + Ntag215Uid});
    // REQA (26h) answers the ATQA, 44 00 on air for an NTAG (datasheet 9).
    const CliResult reqa = Cli({"--trace", "raw", "26"});
    EXPECT_EQ(reqa.exitStatus, 0) << reqa.err;
    EXPECT_EQ(reqa.out, "OK 4400\n");
    const std::vector<std::string> trace = Lines(reqa.err);
    ASSERT_EQ(trace.size(), 2u) << reqa.err;
    EXPECT_NE(trace[0].find("->  A5 26 00"), std::string::npos) << trace[0];
    EXPECT_NE(trace[0].find("REQA"), std::string::npos);
    EXPECT_NE(trace[1].find("<-  A5 00 02 44 00"), std::string::npos) << trace[1];
    EXPECT_NE(trace[1].find("REQA OK  ("), std::string::npos) << trace[1];
    EXPECT_NE(trace[1].find(" ms)"), std::string::npos);

    // A READ with no card selected: status only, named.
    const CliResult read = Cli({"--json", "raw", "30", "04"});
    EXPECT_EQ(read.exitStatus, 1);
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(read.out)).object();
    EXPECT_EQ(object.value(QStringLiteral("status")).toString(),
              QStringLiteral("NO_CARD_IN_STATE"));

    const CliResult dumpTrace = Cli({"--trace", "dump"});
    EXPECT_EQ(Lines(dumpTrace.out).size(), 135u) << "the trace stays on standard error";
    EXPECT_GT(Lines(dumpTrace.err).size(), 70u);

    EXPECT_EQ(Cli({"ports"}).exitStatus, 0);
}

} // namespace

// convert and diff: dump files read and written without a board. Every run
// names a port that does not exist, so a command that opened one would
// fail. The source file is the NTAG216 example of the Flipper NFC file
// format's published documentation (dumps/tests/samples); the expected
// bytes are that file's, laid out as the Proxmark3 client's mfu dump
// header lays them (version 8 bytes, TBO_0 2, TBO_1 1, pages 1, signature
// 32, three counters of 3 bytes and a tearing byte, then the pages).
#include "cli/tests/CliProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

const std::string PublishedSample = std::string(DUMP_SAMPLES) + "/flipper-ntag216.nfc";
constexpr int SamplePages = 231; // "Pages total: 231", an NTAG216

// The sample's fields, as the file writes them.
const std::string SampleVersion("\x00\x04\x04\x02\x01\x00\x13\x03", 8);
const std::string SampleSignature(
    "\x1B\x84\xEB\x70\xBD\x4C\xBD\x1B\x1D\xE4\x98\x0B\x18\x58\xBD\x7C"
    "\x72\x85\xB4\xE4\x7B\x38\x8E\x96\xCF\x88\x6B\xEE\xA3\x43\xAD\x90",
    32);
const std::string SamplePages0To2("\x04\x85\x92\x9B\x8A\xA0\x61\x81\xCA\x48\x0F\x00", 12);

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The sample's pages as raw bytes, typed in from the file: pages 0-2 and
// 226-228 as it lists them, zeros elsewhere.
std::string SampleRawPages()
{
    std::string pages(SamplePages * 4, '\0');
    pages.replace(0, 12, SamplePages0To2);
    pages.replace(226 * 4, 12, std::string("\x00\x00\x7F\xBD\x04\x00\x00\xE2\x00\x05\x00\x00", 12));
    return pages;
}

CliResult Cli(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), {"--port", "/nonexistent/orvanta-port"});
    return CliProcess::Run(arguments);
}

class CliDumpFiles : public ::testing::Test {
protected:
    // The published example names the UID 04 85 90 54 12 98 23, which its
    // pages 0-1 contradict (and the loader refuses it for that): the copy
    // names the UID of its pages.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        std::string text = ReadFile(PublishedSample);
        const std::string published = "UID: 04 85 90 54 12 98 23";
        const std::size_t at = text.find(published);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, published.size(), "UID: 04 85 92 8A A0 61 81");
        Sample = Path("sample.nfc");
        WriteFile(Sample, text);
    }
    std::string Path(const std::string& name) const
    {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }
    QTemporaryDir dir;
    std::string Sample;
};

TEST_F(CliDumpFiles, ConvertKeepsPagesAndWhatTheLayoutHasRoomFor)
{
    // To the Proxmark3 binary layout: the header carries version and signature.
    const std::string bin = Path("tag.bin");
    const CliResult toBinary = Cli({"convert", Sample, bin, "--format", "pm3bin"});
    ASSERT_EQ(toBinary.exitStatus, 0) << toBinary.err;
    EXPECT_TRUE(toBinary.out.empty());
    EXPECT_NE(toBinary.err.find("231 pages"), std::string::npos) << toBinary.err;
    const std::string header = ReadFile(bin);
    ASSERT_EQ(header.size(), 56u + SamplePages * 4);
    EXPECT_EQ(header.substr(0, 8), SampleVersion);
    EXPECT_EQ(header.substr(12, 32), SampleSignature);
    EXPECT_EQ(header.substr(44, 12), std::string(12, '\0')); // counters 0, tearing 00
    EXPECT_EQ(header.substr(56), SampleRawPages());

    // To Proxmark3 JSON, and from there back to a Flipper file: the fields
    // travel through both.
    const std::string json = Path("tag.json");
    ASSERT_EQ(Cli({"convert", bin, json}).exitStatus, 0);
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(ReadFile(json))).object();
    EXPECT_EQ(object.value("FileType").toString(), "mfu");
    const QJsonObject card = object.value("Card").toObject();
    EXPECT_EQ(card.value("UID").toString(), "0485928AA06181");
    EXPECT_EQ(card.value("Version").toString(), "0004040201001303");
    EXPECT_EQ(card.value("Signature").toString().toStdString(),
              QByteArray::fromStdString(SampleSignature).toHex().toUpper().toStdString());
    EXPECT_EQ(object.value("blocks").toObject().value("227").toString(), "040000E2");

    const std::string nfc = Path("again.nfc");
    ASSERT_EQ(Cli({"convert", json, nfc}).exitStatus, 0);
    const std::string flipper = ReadFile(nfc);
    for (const char* line :
         {"Filetype: Flipper NFC device\n", "NTAG/Ultralight type: NTAG216\n",
          "UID: 04 85 92 8A A0 61 81\n", "Mifare version: 00 04 04 02 01 00 13 03\n",
          "Signature: 1B 84 EB 70 BD 4C BD 1B 1D E4 98 0B 18 58 BD 7C 72 85 B4 E4 7B 38 8E 96 "
          "CF 88 6B EE A3 43 AD 90\n",
          "Page 0: 04 85 92 9B\n", "Page 226: 00 00 7F BD\n", "Page 230: 00 00 00 00\n"})
        EXPECT_NE(flipper.find(line), std::string::npos) << line;

    // To raw pages: nothing but the pages, and what is not kept is said.
    const std::string raw = Path("tag.pages");
    const CliResult toRaw = Cli({"convert", nfc, raw, "--format", "raw"});
    ASSERT_EQ(toRaw.exitStatus, 0);
    EXPECT_EQ(ReadFile(raw), SampleRawPages());
    EXPECT_NE(toRaw.err.find("not kept (Raw pages has no place for it): GET_VERSION: 00 04 04 02 "
                             "01 00 13 03"),
              std::string::npos)
        << toRaw.err;
    // The Proxmark3 binary header has no field for ATQA and SAK (the
    // Flipper file's "ATQA: 00 44", "SAK: 00"), but keeps the version.
    EXPECT_NE(toBinary.err.find("not kept (Proxmark3 binary with header has no place for it): "
                                "ATQA: 00 44"),
              std::string::npos)
        << toBinary.err;
    EXPECT_EQ(toBinary.err.find("GET_VERSION"), std::string::npos) << toBinary.err;
}

TEST_F(CliDumpFiles, ConvertChoosesTheLayoutAsDumpDoes)
{
    // The name's extension first, --format for .bin and other names, raw
    // pages when nothing says otherwise.
    struct Case {
        const char* name;
        const char* format; // nullptr: no --format
        const char* starts; // the file's first bytes
        std::size_t size;   // 0: not checked
    };
    const Case cases[] = {
        {"a.json", "flipper", "{", 0},
        {"a.nfc", "raw", "Filetype: Flipper NFC device", 0},
        {"a.bin", "pm3bin", "\x00\x04\x04\x02", 56 + SamplePages * 4},
        {"a.bin", "json", "\x04\x85\x92\x9B", SamplePages * 4},
        {"a.bin", nullptr, "\x04\x85\x92\x9B", SamplePages * 4},
        {"a.dump", "json", "{", 0},
        {"noextension", nullptr, "\x04\x85\x92\x9B", SamplePages * 4},
    };
    for (const Case& c : cases) {
        const std::string out = Path(c.name);
        std::vector<std::string> arguments = {"convert", Sample, out};
        if (c.format)
            arguments.insert(arguments.end(), {"--format", c.format});
        const CliResult result = Cli(arguments);
        ASSERT_EQ(result.exitStatus, 0) << c.name << ": " << result.err;
        const std::string bytes = ReadFile(out);
        const std::string starts = c.starts[0] ? c.starts : std::string("\x00\x04\x04\x02", 4);
        EXPECT_EQ(bytes.substr(0, starts.size()), starts) << c.name;
        if (c.size) {
            EXPECT_EQ(bytes.size(), c.size) << c.name;
        }
    }
}

TEST_F(CliDumpFiles, ConvertAndDiffRefuseWhatTheyCannotDo)
{
    const std::string notADump = Path("note.txt");
    WriteFile(notADump, "hello");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* says; // on standard error
    };
    const std::vector<Case> cases = {
        {{"convert", Sample}, 2, "convert takes"},
        {{"convert", Sample, Path("x.bin"), "--format", "pm4"}, 2, "--format takes"},
        {{"convert", Path("missing.nfc"), Path("x.bin")}, 4, "the dump was not loaded"},
        {{"convert", notADump, Path("x.bin")}, 4, "the dump was not loaded"},
        {{"convert", Sample, Path("no/such/folder/x.bin")}, 4, "the dump was not saved"},
        {{"diff", Sample}, 2, "diff takes two dump files"},
        {{"diff", Sample, Path("missing.bin")}, 4, "missing.bin: the dump was not loaded"},
        {{"diff", Path("missing.bin"), Sample}, 4, "missing.bin: the dump was not loaded"},
    };
    for (const Case& c : cases) {
        const CliResult result = Cli(c.arguments);
        EXPECT_EQ(result.exitStatus, c.status) << c.arguments[0] << " " << c.says;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}

TEST_F(CliDumpFiles, DiffNamesThePagesAndTheirRoles)
{
    // The same pages in two layouts are equal.
    const std::string same = Path("same.bin");
    WriteFile(same, SampleRawPages());
    const CliResult equal = Cli({"diff", Sample, same});
    EXPECT_EQ(equal.exitStatus, 0) << equal.err;
    EXPECT_EQ(Lines(equal.out), std::vector<std::string>{"equal: NTAG216 (231 pages)"});

    // NTAG213/215/216 datasheet 8.5 (memory organisation): on the NTAG216
    // pages 4-225 are user memory, 0xE2 the dynamic lock bytes, 0xE3 CFG0.
    std::string changed = SampleRawPages();
    changed.replace(4 * 4, 4, "\x03\x00\xFE\x00", 4);
    changed.replace(226 * 4, 4, std::string(4, '\0'));
    changed.replace(227 * 4, 4, "\x04\x00\x00\xFF", 4);
    const std::string other = Path("other.bin");
    WriteFile(other, changed);
    const CliResult differ = Cli({"diff", Sample, other});
    EXPECT_EQ(differ.exitStatus, 1) << differ.err;
    EXPECT_EQ(Lines(differ.out), (std::vector<std::string>{
                                     "3 of 231 pages differ (NTAG216 (231 pages))",
                                     "  4 (0x04)  user data  00 00 00 00 | 03 00 FE 00",
                                     "226 (0xE2)  dynamic lock  00 00 7F BD | 00 00 00 00",
                                     "227 (0xE3)  configuration  04 00 00 E2 | 04 00 00 FF",
                                 }));

    const CliResult json = Cli({"--json", "diff", Sample, other});
    EXPECT_EQ(json.exitStatus, 1);
    ASSERT_EQ(Lines(json.out).size(), 1u) << json.out;
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_FALSE(object.value("equal").toBool(true));
    EXPECT_EQ(object.value("pages_a").toInt(), SamplePages);
    const QJsonArray pages = object.value("differing").toArray();
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[2].toObject().value("page").toInt(), 227);
    EXPECT_EQ(pages[2].toObject().value("role").toString(), "configuration");
    EXPECT_EQ(pages[2].toObject().value("a").toString(), "040000E2");
    EXPECT_EQ(pages[2].toObject().value("b").toString(), "040000FF");
}

TEST_F(CliDumpFiles, DiffOfDumpsOfTwoSizesNamesThePagesOnlyOneHolds)
{
    // A MIFARE Ultralight (MF0ICU1 datasheet: 16 pages) against the same
    // pages and four more.
    std::string ultralight(16 * 4, '\0');
    ultralight.replace(0, 12, SamplePages0To2);
    const std::string small = Path("small.bin");
    const std::string large = Path("large.bin");
    WriteFile(small, ultralight);
    WriteFile(large, ultralight + std::string(4 * 4, '\x11'));
    const CliResult result = Cli({"diff", small, large});
    EXPECT_EQ(result.exitStatus, 1) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 5u) << result.out;
    EXPECT_EQ(lines[0], "4 of 20 pages differ (MIFARE Ultralight (16 pages)), the first file "
                        "holds 16 pages, the second 20");
    EXPECT_EQ(lines[1], " 16 (0x10)  unknown  not in the file | 11 11 11 11");
}

} // namespace

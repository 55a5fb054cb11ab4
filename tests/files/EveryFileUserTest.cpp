// The table of file kinds (files/tests/FileKinds.h) run against every reader
// and writer of a file the user names: the settings file, Save Log As, the
// terminal log, Export History, Back Up / Restore, Export / Import Card List,
// the simulator's EEPROM image, tag dumps, and the files orvanta-cli's tag,
// board and batch commands read and write, each through its own entry point
// (the window's menu action where there is one; the command-line program run
// as a process over its built-in board, or over orvanta-reader-sim with an
// NTAG213 where the row writes a tag).
#include "access/Form_Access_Control.h"
#include "cards/CardHistory.h"
#include "cards/HistoryExport.h"
#include "cli/tests/CliProcess.h"
#include "dumps/DumpFile.h"
#include "files/tests/FileKinds.h"
#include "polling/Form_ShowCards.h"
#include "readerconfig/CardListFile.h"
#include "shell/LogTextFile.h"
#include "shell/SettingsFile.h"
#include "shell/TerminalLogFile.h"
#include "sim/EepromImageFile.h"
#include "sim/SimDevice.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/ReaderSimProcess.h"
#include "tests/support/ScriptedDevice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

using namespace filekinds;

namespace {

QString Q(const std::string& path)
{
    return QString::fromLocal8Bit(path.c_str());
}

std::string Std(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// 512 bytes, each different from its neighbours.
std::string ImageContent()
{
    std::string image(sim::BoardEeprom::Size, '\0');
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i * 7 + 3);
    return image;
}

sim::BoardEeprom ImageOf(const std::string& bytes)
{
    sim::BoardEeprom eeprom;
    for (int a = 0; a < sim::BoardEeprom::Size && a < static_cast<int>(bytes.size()); ++a)
        eeprom.Write(a, static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(a)]));
    return eeprom;
}

std::string Bytes(const sim::BoardEeprom& eeprom)
{
    return std::string(eeprom.Image().begin(), eeprom.Image().end());
}

// The Access Control window over the simulated board, its configuration
// read; the board's EEPROM starts erased.
struct AccessWindow {
    SimDevice sim{SimDevice::Options{SimDevice::Clock::Virtual, false, 0}};
    FakeWorkbench bench{sim};
    std::unique_ptr<Form_Access_Control> window;

    AccessWindow()
    {
        bench.OpenLink();
        window = std::make_unique<Form_Access_Control>(bench, nullptr);
        window->Timer_Read_LPC_EEPROM_Config_Timer();
        bench.messages.Clear();
    }
    // No box but the file dialog: the action went through.
    bool OnlyTheDialog() const { return bench.messages.ShownBoxes().size() == 1; }
};

// One of the window's save actions onto path, answered in its dialog: true
// when no box but the dialog was shown.
bool AccessWindowSaves(void (Form_Access_Control::*action)(), const std::string& path)
{
    AccessWindow access;
    access.bench.messages.QueueSaveFile(Q(path));
    (access.window.get()->*action)();
    return access.OnlyTheDialog();
}

// An NTAG213's 45 pages as a raw dump: UID 04 A1 B2 C3 D4 E5 F6 with its
// check bytes (BCC0 = 88h ^ UID0 ^ UID1 ^ UID2 = 9Fh, BCC1 = UID3 ^ ... ^
// UID6 = 04h; NTAG213/215/216 data sheet, 8.5 "Memory organization"), the
// capability container E1 10 12 00 (8.5.6), the rest zero.
std::vector<std::uint8_t> Ntag213Pages()
{
    std::vector<std::uint8_t> pages(45 * 4, 0);
    const std::uint8_t head[] = {0x04, 0xA1, 0xB2, 0x9F, 0xC3, 0xD4, 0xE5, 0xF6,
                                 0x04, 0x48, 0x00, 0x00, 0xE1, 0x10, 0x12, 0x00};
    std::copy(std::begin(head), std::end(head), pages.begin());
    return pages;
}

std::string Ntag213Dump()
{
    const auto pages = Ntag213Pages();
    return std::string(pages.begin(), pages.end());
}

// orvanta-cli over its built-in board with the arguments, the path last
// but for "--yes": true when it ends with status 0.
bool CliSucceeds(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), {"--port", "sim"});
    return CliProcess::Run(arguments).exitStatus == 0;
}

// Started as root, a program regains root's override of file permissions,
// which the scene takes from this test's own thread only.
std::map<Kind, std::string> CliNotApplied()
{
    if (!IsRoot())
        return {};
    return {{Kind::Unreadable, "a program started by root reads any file"}};
}

// What a save of the CLI's writes to a plain file in a private folder
// outside the scene. The table tests the file handling, so a save through
// any kind that works must give the same bytes as the same save to a plain
// file. Its name has no extension a layout is known by, as none of the
// scene's names has, so both are saved in the same layout.
std::string SavedToPlainFile(const std::function<bool(const std::string& path)>& save)
{
    const QTemporaryDir folder;
    const std::string plain = folder.filePath(QStringLiteral("plain.txt")).toStdString();
    if (!save(plain))
        return "(the plain file was not saved)";
    return Contents(plain);
}

// orvanta-reader-sim with one NTAG213 as delivered, of the UID of
// Ntag213Pages(), for the rows that write a tag; it writes no file.
struct Ntag213Board {
    ReaderSimProcess sim;
    bool started = sim.Start({"--card", "ntag213:04A1B2C3D4E5F6"});

    // orvanta-cli over the board: true when both started and it ended with 0.
    bool CliSucceeds(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), {"--port", sim.PtyPath()});
        return started && CliProcess::Run(arguments).exitStatus == 0;
    }
    // The tag's first `pages` pages, as `--json dump` reads them.
    std::vector<std::uint8_t> Pages(int pages) const
    {
        const CliResult dump = CliProcess::Run({"--port", sim.PtyPath(), "--json", "dump"});
        const QJsonArray read = QJsonDocument::fromJson(QByteArray::fromStdString(dump.out))
                                    .object()[QStringLiteral("memory")]
                                    .toArray();
        std::vector<std::uint8_t> bytes;
        for (int page = 0; page < pages && page < read.size(); ++page)
            for (char byte : QByteArray::fromHex(read[page].toString().toLatin1()))
                bytes.push_back(static_cast<std::uint8_t>(byte));
        return bytes;
    }
};

// The longest NDEF message a Type 2 tag's TLV can state (a three-byte
// length up to FFFEh; NFC Forum Type 2 Tag specification, 2.3), which is
// what the CLI takes from a message file.
constexpr std::size_t MaxNdefMessage = 0xFFFE;

// One URI record for "https://x.example": header D1 (MB ME SR, well-known),
// type length 01, payload length 0A, type "U", identifier code 04
// ("https://"), then the rest (NFC Forum URI RTD, 3.2.2).
std::string UriMessage()
{
    return std::string("\xD1\x01\x0A\x55\x04", 5) + "x.example";
}

// The batch log's rows with their time column (local time with its offset,
// ISO 8601: "2026-12-30T19:41:07+01:00") as "<time>"; a line that does not
// start with such a time is kept as it stands.
std::string WithoutTimes(const std::string& log)
{
    static const std::regex time(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}[+-]\d{2}:\d{2},)");
    std::istringstream lines(log);
    std::string kept;
    std::string line;
    while (std::getline(lines, line)) {
        kept += std::regex_replace(line, time, "<time>,", std::regex_constants::format_first_only);
        if (!lines.eof())
            kept += '\n';
    }
    return kept;
}

// What the batch log holds after one verified tag: the header when the
// file was new, then the row on a line of its own (RFC 4180, 2.1: each
// record on its own line), after whatever the file held.
std::string BatchLogAfterOneTag(const std::string& before)
{
    std::string log = before.empty() ? "time,uid,number,content,result,reason\n" : before;
    if (log.back() != '\n')
        log += '\n';
    return log + "<time>,04A1B2C3D4E5F6,1,https://x.example/1,verified,\n";
}

const SettingsFile::Marks SomeMarks{true, false, true, false, false, true};

// One reader or writer: what the scene's file holds for it, the cap a
// reader has, the call (true when it reports success), what a writer's file
// holds after a success (given what it held before), the kinds whose
// outcome for it differs from every reader's or writer's, and what of a
// written file is compared (all of it when there is no normaliser).
struct FileUser {
    const char* name;
    bool reads;
    std::size_t cap;
    std::string content;
    std::function<bool(const std::string& path)> run;
    std::function<std::string(const std::string& before)> written;
    std::map<Kind, std::string> notApplied; // kind -> why it means nothing here
    std::function<std::string(const std::string& contents)> normalised = nullptr;
};

// A dump the CLI's file users take as their other file, made before any
// scene limits what this process may write.
struct OtherDump {
    QTemporaryDir folder;
    std::string source = folder.filePath(QStringLiteral("ntag213.bin")).toStdString();
    OtherDump() { WriteFile(source, Ntag213Dump()); }
};

// convert writes its copy under the same limit of a full disk.
std::map<Kind, std::string> ConvertInNotApplied()
{
    std::map<Kind, std::string> notApplied = CliNotApplied();
    notApplied[Kind::FullDisk] = "the converted copy is written on the same full disk";
    return notApplied;
}

std::vector<FileUser> Users()
{
    const auto dump = std::make_shared<OtherDump>();
    const std::string settings = Std(SettingsFile::Format(SomeMarks));
    return {
        {"SettingsFileRead",
         true,
         64,
         settings,
         [](const std::string& path) {
             const std::vector<bool> fields = SettingsFile::ReadFile(Q(path));
             // Each field says whether it is "0".
             return fields == std::vector<bool>{false, true, false, true, true, false};
         },
         nullptr,
         {{Kind::TooLarge, "the settings file has no cap: its first 64 KiB are read"}}},
        {"SettingsFileSave",
         false,
         64,
         Scene::OldContent,
         [settings](const std::string& path) {
             return SettingsFile::WriteReplacing(Q(path), QByteArray::fromStdString(settings));
         },
         [settings](const std::string&) { return settings; },
         {}},
        {"SaveLogAs",
         false,
         64,
         Scene::OldContent,
         [](const std::string& path) {
             QString why;
             return SaveLogText(Q(path), QStringLiteral("Request\nATQA 44 00\n"), why) == FileOk;
         },
         [](const std::string&) { return std::string("Request\r\nATQA 44 00\r\n"); },
         {}},
        {"TerminalLog",
         false,
         64,
         Scene::OldContent,
         [](const std::string& path) {
             TerminalLogFile log;
             const ByteBuffer bytes{'r', 'x', 0x00, 0xFF};
             return log.Open(Q(path)) == FileOk && log.Append(bytes) == FileOk;
         },
         [](const std::string& before) { return before + std::string("rx\0\xFF", 4); },
         {}},
        {"ExportHistory",
         false,
         64,
         Scene::OldContent,
         [](const std::string& path) {
             ScriptedDevice device;
             FakeWorkbench bench{device};
             Form_ShowCards window(bench, nullptr);
             bench.messages.QueueSaveFile(Q(path));
             window.ExportHistory();
             return bench.messages.ShownBoxes().size() == 1;
         },
         [](const std::string&) { return Std(HistoryCsv(CardHistory())); },
         {}},
        {"BackUpToFile",
         false,
         64,
         Scene::OldContent,
         [](const std::string& path) {
             // A saved backup says where it went, in a box after the dialog.
             AccessWindow access;
             access.bench.messages.QueueSaveFile(Q(path));
             access.window->BackUpToFile();
             const auto& shown = access.bench.messages.ShownBoxes();
             return shown.size() == 2
                    && shown[1].text.contains(QStringLiteral("EEPROM bytes were saved to"));
         },
         [](const std::string&) { return Bytes(sim::BoardEeprom{}); },
         {}},
        {"ExportCardList",
         false,
         64,
         Scene::OldContent,
         [](const std::string& path) {
             return AccessWindowSaves(&Form_Access_Control::ExportCardList, path);
         },
         [](const std::string&) { return Std(CardListText(SlotTexts{}).toLatin1()); },
         {}},
        {"RestoreFromFile",
         true,
         sim::BoardEeprom::Size,
         ImageContent(),
         [](const std::string& path) {
             // Read and compared with the board: the question is asked (and
             // answered Cancel).
             AccessWindow access;
             access.bench.messages.QueueOpenFile(Q(path));
             access.window->RestoreFromFile();
             const auto& shown = access.bench.messages.ShownBoxes();
             return shown.size() == 2 && shown[1].kind == QStringLiteral("confirm");
         },
         nullptr,
         {}},
        {"ImportCardList",
         true,
         MaxCardListBytes,
         "04 A1 B2 C3\r\n",
         [](const std::string& path) {
             AccessWindow access;
             access.bench.messages.QueueOpenFile(Q(path));
             access.window->ImportCardList();
             return access.window->Text_Access_Ctrl_UID[0]->text()
                    == QStringLiteral("04 A1 B2 C3 ");
         },
         nullptr,
         {}},
        {"EepromImageLoad",
         true,
         sim::BoardEeprom::Size,
         ImageContent(),
         [](const std::string& path) {
             sim::BoardEeprom eeprom;
             return sim::LoadEepromImage(path, eeprom) == sim::ImageFileResult::Ok
                    && Bytes(eeprom) == ImageContent();
         },
         nullptr,
         {}},
        {"EepromImageSave",
         false,
         64,
         Scene::OldContent,
         [](const std::string& path) {
             return sim::SaveEepromImage(path, ImageOf(ImageContent())) == sim::ImageFileResult::Ok;
         },
         [](const std::string&) { return ImageContent(); },
         {}},
        {"DumpLoad",
         true,
         LargestDumpFile,
         Ntag213Dump(),
         [](const std::string& path) {
             const LoadedDump dump = LoadDump(Q(path));
             return dump.error == DumpOk && dump.memory == TagMemory(Ntag213Pages());
         },
         nullptr,
         {}},
        {"DumpSave",
         false,
         64,
         Scene::OldContent,
         [](const std::string& path) {
             QString why;
             return SaveDump(Q(path), DumpFormat::Raw, TagMemory(Ntag213Pages()), why) == DumpOk;
         },
         [](const std::string&) { return Ntag213Dump(); },
         {}},
        {"CliEepromBackup", false, 64, Scene::OldContent,
         [](const std::string& path) {
             return CliSucceeds({"eeprom", "backup", path});
         },
         [](const std::string&) { return Bytes(sim::BoardEeprom{}); }, CliNotApplied()},
        {"CliEepromRestore", true, sim::BoardEeprom::Size, ImageContent(),
         [](const std::string& path) {
             return CliSucceeds({"eeprom", "restore", path, "--yes"});
         },
         nullptr, CliNotApplied()},
        {"CliUidsExport", false, 64, Scene::OldContent,
         [](const std::string& path) {
             return CliSucceeds({"uids", "export", path});
         },
         [](const std::string&) { return Std(CardListText(SlotTexts{}).toLatin1()); },
         CliNotApplied()},
        {"CliUidsImport", true, MaxCardListBytes, "04 A1 B2 C3\r\n",
         [](const std::string& path) {
             return CliSucceeds({"uids", "import", path, "--yes"});
         },
         nullptr, CliNotApplied()},
        {"CliConvertIn", true, LargestDumpFile, Ntag213Dump(),
         [](const std::string& path) {
             const QTemporaryDir out;
             const std::string converted = out.filePath(QStringLiteral("out.bin")).toStdString();
             return CliSucceeds({"convert", path, converted, "--format", "raw"})
                    && Contents(converted) == Ntag213Dump();
         },
         nullptr, ConvertInNotApplied()},
        {"CliConvertOut", false, 64, Scene::OldContent,
         [dump](const std::string& path) {
             return CliSucceeds({"convert", dump->source, path, "--format", "raw"});
         },
         [](const std::string&) { return Ntag213Dump(); }, CliNotApplied()},
        {"CliDiff", true, LargestDumpFile, Ntag213Dump(),
         [dump](const std::string& path) {
             return CliSucceeds({"diff", path, dump->source}); // 0: the two are equal
         },
         nullptr, CliNotApplied()},
        {"CliDumpOut", false, 64, Scene::OldContent,
         [](const std::string& path) {
             return CliSucceeds({"dump", "-o", path});
         },
         [](const std::string&) {
             return SavedToPlainFile([](const std::string& plain) {
                 return CliSucceeds({"dump", "-o", plain});
             });
         },
         CliNotApplied()},
        {"CliRestore", true, LargestDumpFile, Ntag213Dump(),
         [](const std::string& path) {
             // The tag as delivered holds a URI record in pages 4 on, the
             // dump zeros: after the restore the tag holds the dump's pages
             // up to the configuration pages (which a restore leaves).
             const Ntag213Board board;
             const std::vector<std::uint8_t> dumped = Ntag213Pages();
             return board.CliSucceeds({"restore", path, "--yes"})
                    && board.Pages(40)
                           == std::vector<std::uint8_t>(dumped.begin(), dumped.begin() + 40 * 4);
         },
         nullptr, CliNotApplied()},
        {"CliNdefReadSave", false, 64, Scene::OldContent,
         [](const std::string& path) {
             return Ntag213Board().CliSucceeds({"ndef", "read", "--save", path});
         },
         [](const std::string&) {
             return SavedToPlainFile([](const std::string& plain) {
                 return Ntag213Board().CliSucceeds({"ndef", "read", "--save", plain});
             });
         },
         CliNotApplied()},
        {"CliNdefWriteFile", true, MaxNdefMessage, UriMessage(),
         [](const std::string& path) {
             return Ntag213Board().CliSucceeds({"ndef", "write", "file", path, "--yes"});
         },
         nullptr, CliNotApplied()},
        {"CliNdefWriteMime", true, MaxNdefMessage, "hello\n",
         [](const std::string& path) {
             return Ntag213Board().CliSucceeds(
                 {"ndef", "write", "mime", "text/plain", path, "--yes"});
         },
         nullptr, CliNotApplied()},
        {"CliBatchMessage", true, MaxNdefMessage, UriMessage(),
         [](const std::string& path) {
             return Ntag213Board().CliSucceeds({"batch", "file", path, "--count", "1"});
         },
         nullptr, CliNotApplied()},
        {"CliBatchDump", true, LargestDumpFile, Ntag213Dump(),
         [](const std::string& path) {
             return Ntag213Board().CliSucceeds({"batch", "dump", path, "--count", "1"});
         },
         nullptr, CliNotApplied()},
        {"CliBatchCsv", true, 16 * 1024 * 1024, "url\nx.example/a\n",
         [](const std::string& path) {
             // One row, one tag: the run ends.
             return Ntag213Board().CliSucceeds({"batch", "uri", "https://{url}", "--csv", path});
         },
         nullptr, CliNotApplied()},
        {"CliBatchLog", false, 64, Scene::OldContent,
         [](const std::string& path) {
             // One tag, and it takes the record: the run ends.
             return Ntag213Board().CliSucceeds(
                 {"batch", "uri", "https://x.example/{n}", "--count", "1", "--log", path});
         },
         BatchLogAfterOneTag, CliNotApplied(), WithoutTimes},
    };
}

struct Case {
    FileUser user;
    Kind kind;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.user.name << "/" << KindName(c.kind);
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const FileUser& user : Users())
        for (Kind kind : AllKinds)
            cases.push_back({user, kind});
    return cases;
}

class EveryFileUser : public testing::TestWithParam<Case> {};

TEST_P(EveryFileUser, TakesOnlyTheRegularFileBehindTheName)
{
    const FileUser& user = GetParam().user;
    const Kind kind = GetParam().kind;
    if (const auto why = user.notApplied.find(kind); why != user.notApplied.end())
        GTEST_SKIP() << why->second;
    Scene scene(kind, user.cap, user.content);
    if (!scene.Skip().empty())
        GTEST_SKIP() << scene.Skip();
    OpenWatch watch(scene.Path());
    ::alarm(120); // a FIFO that blocks an open ends the test instead of hanging it
    const bool ok = user.run(scene.Path());
    ::alarm(0);
    const bool opened = watch.WasOpened(); // before the checks below read the file

    const Expect expected = user.reads ? ReaderExpect(kind) : WriterExpect(kind);
    if (expected == Expect::Refused) {
        EXPECT_FALSE(ok) << "taken instead of refused";
        EXPECT_TRUE(scene.Untouched()) << "the name or the file behind it changed";
        if (MustNotBeOpened(kind)) {
            EXPECT_FALSE(opened) << "opened before it was refused";
        }
    } else {
        EXPECT_TRUE(ok) << "refused";
        EXPECT_TRUE(scene.NameKeptItsKind()) << "a link replaced, or a file by another kind";
        if (!user.reads) {
            const std::string contents = Contents(scene.Target());
            EXPECT_EQ(user.normalised ? user.normalised(contents) : contents,
                      user.written(scene.TargetContentBefore()));
        } else {
            EXPECT_TRUE(scene.Untouched()) << "a reader changed the file";
        }
    }
    EXPECT_TRUE(scene.NoStrayFiles()) << "a temporary file left behind";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryFileUser, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.user.name) + "_"
                                    + KindName(info.param.kind);
                         });

} // namespace

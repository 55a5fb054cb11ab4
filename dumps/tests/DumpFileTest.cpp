// Dump files on disk: every layout gives every byte back, malformed files and
// things that are no files are refused with their reason, and a save that
// fails leaves the file it would have replaced as it was.
#include "dumps/DumpFile.h"
#include "tags/tests/MemoryBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Memory = std::vector<std::uint8_t>;

// Every byte value appears once the memory is 64 bytes or longer.
Memory Numbered(std::size_t pages, std::uint8_t offset = 11)
{
    Memory memory(pages * DumpPageSize);
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<std::uint8_t>(i * 37 + offset);
    return memory;
}

QByteArray AsBytes(const Memory& memory)
{
    return QByteArray(reinterpret_cast<const char*>(memory.data()),
                      static_cast<qsizetype>(memory.size()));
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray FileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A JSON dump of the other tool's file type, with the given "blocks" body.
QByteArray JsonBlocks(const char* blocks)
{
    return QByteArray(R"({"FileType": "mfu", "blocks": {)") + blocks + "}}";
}

class DumpFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;

    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

// Pages 0-2 with the check bytes right (BCC0 = 88 ^ SN0 ^ SN1 ^ SN2, BCC1 =
// SN3 ^ SN4 ^ SN5 ^ SN6), as the binary layout needs them to find the pages.
Memory WithUid(Memory memory)
{
    const std::uint8_t page0to2[] = {0x04, 0xA1, 0xB2, 0x9F, 0xC3, 0xD4, 0xE5, 0xF6, 0x04};
    std::copy(std::begin(page0to2), std::end(page0to2), memory.begin());
    return memory;
}

TEST_F(DumpFiles, EveryLayoutGivesBackEveryByte)
{
    for (const DumpFormatName& name : DumpFormatNames()) {
        for (const std::size_t pages : {16u, 45u, 135u, 231u}) {
            SCOPED_TRACE(::testing::Message() << name.name << ", " << pages << " pages");
            const Memory memory = WithUid(Numbered(pages));
            const DumpFormat format = name.format;
            const QString path = Path("tag.dump");
            QString why;
            ASSERT_EQ(SaveDump(path, format, TagMemory(memory), why), DumpOk) << why.toStdString();
            EXPECT_EQ(FileContent(path), DumpBytes(format, TagMemory(memory)));
            if (format == DumpFormat::Raw) {
                EXPECT_EQ(FileContent(path), AsBytes(memory));
            }

            const LoadedDump loaded = LoadDump(path);
            ASSERT_EQ(loaded.error, DumpOk) << loaded.why.toStdString();
            EXPECT_EQ(loaded.format, format);
            EXPECT_EQ(VectorOf(loaded.memory), memory);
        }
    }
}

struct BadFile {
    const char* name;
    std::function<bool(const QString& path)> make;
    int error;
    const char* why; // a part of the message
};

std::function<bool(const QString&)> Holding(const QByteArray& bytes)
{
    return [bytes](const QString& path) { return WriteFile(path, bytes); };
}

TEST_F(DumpFiles, EachMalformedFileIsRefusedWithItsReason)
{
    QByteArray manyBlocks;
    for (int page = 0; page < 257; ++page)
        manyBlocks += (page ? ", \"" : "\"") + QByteArray::number(page) + "\": \"00000000\"";
    const BadFile cases[] = {
        {"empty", Holding({}), DumpBadSize, "the file is empty"},
        {"10 bytes raw", Holding(QByteArray(10, '\x04')), DumpBadSize,
         "the file holds 10 bytes, not whole 4-byte pages, and no header of a known layout"},
        {"257 pages raw", Holding(AsBytes(Numbered(257))), DumpBadSize, "holds 257 pages"},
        {"broken JSON", Holding(R"({"FileType": "mfu", "blocks": {"0": "04A1B2C3",)"), DumpNotJson,
         "not valid JSON"},
        {"another file type", Holding(R"({"FileType": "mfc v2", "blocks": {"0": "04A1B2C3"}})"),
         DumpOtherFileType, "a dump of another file type: \"mfc v2\""},
        {"no file type", Holding(R"({"blocks": {"0": "04A1B2C3"}})"), DumpOtherFileType,
         "no \"FileType\""},
        {"no blocks", Holding(R"({"FileType": "mfu", "Card": {"UID": "04A1B2D4E5F607"}})"),
         DumpBadBlocks, "no \"blocks\""},
        {"blocks not an object", Holding(R"({"FileType": "mfu", "blocks": ["04A1B2C3"]})"),
         DumpBadBlocks, "\"blocks\""},
        {"no pages in the blocks", Holding(JsonBlocks("")), DumpBadBlocks, "no pages"},
        {"a gap", Holding(JsonBlocks(R"("0": "04A1B2C3", "1": "D4E5F607", "3": "00000000")")),
         DumpBadBlocks, "block 2 is missing"},
        {"a block not numbered", Holding(JsonBlocks(R"("0": "04A1B2C3", "one": "D4E5F607")")),
         DumpBadBlocks, "a block named \"one\""},
        {"a block number with a leading zero",
         Holding(JsonBlocks(R"("0": "04A1B2C3", "01": "D4E5F607")")), DumpBadBlocks,
         "a block named \"01\""},
        {"257 blocks", Holding(JsonBlocks(manyBlocks.constData())), DumpBadBlocks,
         "holds 257 blocks"},
        {"6 hex digits", Holding(JsonBlocks(R"("0": "04A1B2C3", "1": "D4E5F6")")), DumpBadHex,
         "block 1 is not 8 hex digits: \"D4E5F6\""},
        {"9 hex digits", Holding(JsonBlocks(R"("0": "04A1B2C3", "1": "D4E5F6070")")), DumpBadHex,
         "block 1 is not 8 hex digits: \"D4E5F6070\""},
        {"spaces between the bytes", Holding(JsonBlocks(R"("0": "04A1B2C3", "1": "12 34 56")")),
         DumpBadHex, "block 1 is not 8 hex digits: \"12 34 56\""},
        {"a letter past F", Holding(JsonBlocks(R"("0": "04A1B2G3")")), DumpBadHex,
         "block 0 is not 8 hex digits: \"04A1B2G3\""},
        {"a block that is a number", Holding(JsonBlocks(R"("0": "04A1B2C3", "1": 12345678)")),
         DumpBadHex, "block 1 is not 8 hex digits: 12345678"},
        // A block twice: the parser keeps the last without a word.
        {"a block twice",
         Holding(JsonBlocks(R"("0": "04A1B2C3", "1": "D4E5F607", "0": "04A1B2C4")")), DumpBadBlocks,
         "block \"0\" is in \"blocks\" twice"},
        {"a block twice, escaped",
         Holding(JsonBlocks(R"("0": "04A1B2C3", "1": "D4E5F607", "\u0031": "00000000")")),
         DumpBadBlocks, "block \"1\" is in \"blocks\" twice"},
        // The UID of pages 0-1: SN0-SN2 of page 0 (its byte 3 is BCC0), SN3-SN6
        // of page 1 (ISO/IEC 14443-3 cascade level 2).
        {"a UID field against pages 0-1",
         Holding(R"({"FileType": "mfu", "Card": {"UID": "04A1B2D4E5F608"},
                     "blocks": {"0": "04A1B2C3", "1": "D4E5F607"}})"),
         DumpBadHeader,
         "the UID field (04 A1 B2 D4 E5 F6 08) is not the UID of pages 0-1 (04 A1 B2 D4 E5 F6 07)"},
        // NTAG213 datasheet 10.1, GET_VERSION: 00 04 04 02 01 00 0F 03, 45 pages.
        {"more pages than the version's kind has",
         Holding(QByteArray(R"({"FileType": "mfu", "Card": {"Version": "0004040201000F03"},
                               "blocks": {)")
                 + manyBlocks.left(manyBlocks.indexOf(", \"46\"")) + "}}"),
         DumpBadHeader, "is an NTAG213's, which has 45 pages, not the 46 of the file"},
        {"a FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path), 0600) == 0; },
         DumpNotRegularFile, "FIFO"},
        {"a folder", [](const QString& path) { return QDir().mkdir(path); }, DumpNotRegularFile,
         "folder"},
        {"1 MB", Holding(QByteArray(1024 * 1024, '\0')), DumpTooLarge, "1048576 bytes"},
        {"no such file", [](const QString&) { return true; }, DumpCannotOpen,
         "No such file or directory"},
    };
    // A 50 KB block name is quoted as its first 40 characters, escaped.
    const QByteArray hugeName = "\x1b[31m" + QByteArray(50000, 'A');
    const LoadedDump huge = ParseDump(JsonBlocks(
        ("\"0\": \"04A1B2C3\", \"" + hugeName.toStdString() + "\": \"00000000\"").c_str()));
    EXPECT_EQ(huge.error, DumpBadBlocks);
    EXPECT_LT(huge.why.size(), 120) << huge.why.left(200).toStdString();
    EXPECT_TRUE(huge.why.contains(QStringLiteral("\\x1B[31mAAA"))) << huge.why.toStdString();
    int made = 0;
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("bad%1").arg(made++));
        ASSERT_TRUE(c.make(path));
        const LoadedDump loaded = LoadDump(path);
        EXPECT_EQ(loaded.error, c.error);
        EXPECT_TRUE(loaded.why.contains(QLatin1String(c.why))) << loaded.why.toStdString();
        EXPECT_FALSE(loaded.why.isEmpty());
        EXPECT_TRUE(VectorOf(loaded.memory).empty());
    }
}

// While alive, files of this process cannot grow past a few bytes, and a
// write past that fails instead of ending the process.
class SmallFileSizeLimit {
public:
    explicit SmallFileSizeLimit(rlim_t bytes)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~SmallFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    SmallFileSizeLimit(const SmallFileSizeLimit&) = delete;
    SmallFileSizeLimit& operator=(const SmallFileSizeLimit&) = delete;
    bool IsSet() const { return set_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
    bool set_ = false;
};

class FailedSave : public DumpFiles {
protected:
    const Memory old = Numbered(16, 0x5A);
    QString path;

    void SaveOld(const QString& folder)
    {
        path = QDir(folder).filePath(QStringLiteral("tag.json"));
        QString why;
        ASSERT_EQ(SaveDump(path, DumpFormat::Json, TagMemory(old), why), DumpOk)
            << why.toStdString();
    }
    // A larger dump in the place of the old one fails, and the old one is
    // there whole with nothing beside it.
    void ExpectOldKept()
    {
        QString why;
        EXPECT_EQ(SaveDump(path, DumpFormat::Json, TagMemory(Numbered(231)), why), DumpCannotWrite);
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(FileContent(path), DumpBytes(DumpFormat::Json, TagMemory(old)));
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("tag.json")});
    }
};

TEST_F(FailedSave, PastTheFileSizeLimitTheOldFileStaysWhole)
{
    SaveOld(dir.path());
    const SmallFileSizeLimit limit(512);
    ASSERT_TRUE(limit.IsSet());
    ExpectOldKept();
}

TEST_F(FailedSave, InAReadOnlyFolderTheOldFileStaysWhole)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QString folder = Path("locked");
    ASSERT_TRUE(QDir().mkdir(folder));
    SaveOld(folder);
    ASSERT_EQ(::chmod(QFile::encodeName(folder), 0555), 0);
    ExpectOldKept();
    ::chmod(QFile::encodeName(folder), 0755);
}

TEST_F(DumpFiles, MemoryThatIsNoDumpIsNotSaved)
{
    QString why;
    EXPECT_EQ(SaveDump(Path("tag.bin"), DumpFormat::Raw, TagMemory(Memory(257 * 4)), why),
              DumpBadSize);
    EXPECT_TRUE(why.contains(QLatin1String("257 pages are more than the 256")))
        << why.toStdString();
    EXPECT_FALSE(QFile::exists(Path("tag.bin")));
}

} // namespace

namespace {

// The layout a save name asks for: its extension over the type picked, the
// binary layout picked for .bin, the type picked for any other name.
TEST(DumpFormatForName, TheExtensionOverThePickedTypeAndThePickedBinaryLayoutForBin)
{
    struct Case {
        const char* path;
        std::optional<DumpFormat> picked;
        DumpFormat saved;
    };
    const Case cases[] = {
        {"tag.nfc", DumpFormat::Json, DumpFormat::Flipper},
        {"tag.NFC", std::nullopt, DumpFormat::Flipper},
        {"tag.json", DumpFormat::Flipper, DumpFormat::Json},
        {"tag.json", DumpFormat::Pm3Binary, DumpFormat::Json},
        {"dump.bin", DumpFormat::Json, DumpFormat::Raw},
        {"dump.bin", DumpFormat::Pm3Binary, DumpFormat::Pm3Binary},
        {"dump.bin", DumpFormat::Raw, DumpFormat::Raw},
        {"dump.bin", std::nullopt, DumpFormat::Raw},
        {"dump", DumpFormat::Flipper, DumpFormat::Flipper},
        {"dump.txt", std::nullopt, DumpFormat::Raw},
        {"folder.json/dump", DumpFormat::Pm3Binary, DumpFormat::Pm3Binary},
        {"/tmp/.json", DumpFormat::Flipper, DumpFormat::Flipper},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DumpFormatForName(QString::fromUtf8(c.path), c.picked), c.saved)
            << c.path << " picked " << (c.picked ? static_cast<int>(*c.picked) : -1);
    }
}

} // namespace

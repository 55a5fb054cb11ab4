// The batch log: one CSV line a tag (RFC 4180 quoting), the time in ISO 8601
// with the local offset, the header once, appended across runs.
#include "production/BatchLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

class LocalZone {
public:
    explicit LocalZone(const char* tz)
    {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~LocalZone()
    {
        if (old_.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", old_.c_str(), 1);
        ::tzset();
    }

private:
    std::string old_;
};

// 2026-12-30 18:41:07 UTC.
constexpr std::time_t Moment = 1798656067;

TEST(BatchLog, TimesCarryTheirOffset)
{
    {
        LocalZone zone("UTC0");
        EXPECT_EQ(IsoLocalTime(Moment), "2026-12-30T18:41:07+00:00");
    }
    {
        LocalZone zone("CET-1");
        EXPECT_EQ(IsoLocalTime(Moment), "2026-12-30T19:41:07+01:00");
    }
    {
        LocalZone zone("<-0330>3:30"); // Newfoundland standard time
        EXPECT_EQ(IsoLocalTime(Moment), "2026-12-30T15:11:07-03:30");
    }
}

TEST(BatchLog, LinesQuoteWhatNeedsIt)
{
    LocalZone zone("UTC0");
    BatchLogRow row{Moment,     {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6},
                    17,         "https://x.example/t/17",
                    "verified", ""};
    EXPECT_EQ(BatchLogLine(row),
              "2026-12-30T18:41:07+00:00,04A1B2C3D4E5F6,17,https://x.example/t/17,verified,\n");
    row.content = "Hall \"B\", door 2";
    row.result = "refused";
    row.reason = "needs 150 bytes,\nroom for 144";
    EXPECT_EQ(BatchLogLine(row), "2026-12-30T18:41:07+00:00,04A1B2C3D4E5F6,17,\"Hall \"\"B\"\", "
                                 "door 2\",refused,\"needs 150 bytes,\nroom for 144\"\n");
}

TEST(BatchLog, TheHeaderOnceAcrossRuns)
{
    LocalZone zone("UTC0");
    char folder[] = "/tmp/orvanta-batchlog-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/batch.csv";
    const BatchLogRow row{Moment, {0x04, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}, 1, "a", "verified",
                          ""};
    for (int run = 0; run < 2; ++run) {
        BatchLog log;
        ASSERT_EQ(log.Open(path), FileOk);
        ASSERT_EQ(log.Append(row), FileOk);
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string line = BatchLogLine(row);
    EXPECT_EQ(text.str(), std::string(BatchLogHeader) + line + line);
    ::unlink(path.c_str());
    ::rmdir(folder);
}

} // namespace

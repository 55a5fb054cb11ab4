// The CSV files a batch reads its rows from, as RFC 4180 section 2 defines
// them; the examples follow the RFC's own (rule 5: fields in double quotes,
// rule 6: line breaks, commas and quotes inside them, rule 7: a quote
// doubled), and a file as spreadsheets save it (byte-order mark, CRLF).
#include "production/CsvTable.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvTable, RowsByColumnName)
{
    const CsvTable table = ParseCsv("\xEF\xBB\xBF"
                                    "url,name\r\n"
                                    "https://a.example/1,Hall A\r\n"
                                    "\"https://a.example/2?x=1,2\",\"Hall \"\"B\"\"\"\r\n"
                                    "https://a.example/3,\"two\r\nlines\"\r\n"
                                    "\r\n"
                                    "https://a.example/4,\n");
    ASSERT_EQ(table.error, CsvOk) << table.line;
    EXPECT_EQ(table.columns, (std::vector<std::string>{"url", "name"}));
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[0].at("url"), "https://a.example/1");
    EXPECT_EQ(table.rows[0].at("name"), "Hall A");
    EXPECT_EQ(table.rows[1].at("url"), "https://a.example/2?x=1,2");
    EXPECT_EQ(table.rows[1].at("name"), "Hall \"B\"");
    EXPECT_EQ(table.rows[2].at("name"), "two\r\nlines");
    EXPECT_EQ(table.rows[3].at("name"), "");
}

TEST(CsvTable, MalformedFilesNameTheirLine)
{
    const struct {
        const char* name;
        const char* bytes;
        int error;
        int line;
    } cases[] = {
        {"nothing", "", CsvEmpty, 1},
        {"blank lines only", "\r\n\n", CsvEmpty, 1},
        {"a header alone", "url,name\n", CsvNoRows, 1},
        {"a row too short", "url,name\na,b\nc\n", CsvWrongFieldCount, 3},
        {"a row too long", "url\na,b\n", CsvWrongFieldCount, 2},
        {"a quote left open", "url\n\"a\nb\n", CsvUnclosedQuote, 2},
        {"text after a closing quote", "url\n\"a\"b\n", CsvTextAfterQuote, 2},
        {"an empty column name", "url,\na,b\n", CsvBadHeader, 1},
        {"a column twice", "url,url\na,b\n", CsvBadHeader, 1},
    };
    for (const auto& c : cases) {
        const CsvTable table = ParseCsv(c.bytes);
        EXPECT_EQ(table.error, c.error) << c.name;
        EXPECT_EQ(table.line, c.line) << c.name;
        EXPECT_TRUE(table.rows.empty()) << c.name;
    }
}

} // namespace

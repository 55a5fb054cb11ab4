// The fields of a batch template: the UID as hex without spaces, upper case
// (as NXP's NTAG21x UID mirror writes it into a URL, NTAG213/215/216
// datasheet 8.7 "UID mirror": 14 hex characters, upper case), the running
// number with an optional width, and CSV columns.
#include "production/BatchTemplate.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::uint8_t> Uid = {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6};
const std::map<std::string, std::string> Row = {{"url", "https://a.example/x?y=1"},
                                                {"name", "Hall B"}};

TEST(BatchTemplate, FieldsAreFilled)
{
    const struct {
        const char* pattern;
        std::uint64_t number;
        const char* expected;
    } cases[] = {
        {"https://t.example/{uid}", 1, "https://t.example/04A1B2C3D4E5F6"},
        {"https://t.example/{n}", 7, "https://t.example/7"},
        {"https://t.example/{n:05}", 7, "https://t.example/00007"},
        {"{n:3}", 12345, "12345"},
        {"{n:19}", 1, "0000000000000000001"},
        {"{n:019}", 1, "0000000000000000001"},
        {"{n:01}-{n}", 0, "0-0"},
        {"{url}&u={uid}", 3, "https://a.example/x?y=1&u=04A1B2C3D4E5F6"},
        {"{name}: {n:02}", 4, "Hall B: 04"},
        {"{{literal}} {{{n}}}", 5, "{literal} {5}"},
        {"no fields", 9, "no fields"},
        {"", 9, ""},
    };
    for (const auto& c : cases) {
        const ExpandedTemplate expanded = ExpandTemplate(c.pattern, {Uid, c.number, &Row});
        EXPECT_EQ(expanded.error, BatchTemplateOk) << c.pattern;
        EXPECT_EQ(expanded.text, c.expected) << c.pattern;
    }
}

TEST(BatchTemplate, AFieldWithoutValueOrAMalformedOneIsAnError)
{
    const struct {
        const char* pattern;
        bool withRow;
        int error;
        const char* field;
    } cases[] = {
        {"https://t.example/{n", true, BatchTemplateUnclosed, "{n"},
        {"a}b", true, BatchTemplateStrayBrace, "a}"},
        {"{n:0}", true, BatchTemplateBadWidth, "n:0"},
        {"{n:20}", true, BatchTemplateBadWidth, "n:20"},
        {"{n:00}", true, BatchTemplateBadWidth, "n:00"},
        {"{n:0019}", true, BatchTemplateBadWidth, "n:0019"},
        {"{n:5x}", true, BatchTemplateBadWidth, "n:5x"},
        {"{n:}", true, BatchTemplateBadWidth, "n:"},
        {"{n:-3}", true, BatchTemplateBadWidth, "n:-3"},
        {"{city}", true, BatchTemplateUnknownField, "city"},
        {"{url}", false, BatchTemplateUnknownField, "url"},
        {"{UID}", true, BatchTemplateUnknownField, "UID"},
        {"x{}y", true, BatchTemplateEmptyField, "{}"},
    };
    for (const auto& c : cases) {
        const ExpandedTemplate expanded =
            ExpandTemplate(c.pattern, {Uid, 1, c.withRow ? &Row : nullptr});
        EXPECT_EQ(expanded.error, c.error) << c.pattern;
        EXPECT_EQ(expanded.field, c.field) << c.pattern;
        EXPECT_TRUE(expanded.text.empty()) << c.pattern;
    }
}

TEST(BatchTemplate, TheFieldsATemplateNames)
{
    const TemplateFields fields = FieldsOfTemplate("{url}?n={n:04}&u={uid}&again={n}&{url}");
    EXPECT_EQ(fields.error, BatchTemplateOk);
    EXPECT_EQ(fields.names, (std::vector<std::string>{"url", "n", "uid"}));
    EXPECT_EQ(FieldsOfTemplate("{n:99}").error, BatchTemplateBadWidth);
}

// Before the first tag: a template names only uid, n and the CSV file's
// columns, or the run does not start.
TEST(BatchTemplate, ATemplateIsCheckedAgainstTheColumnsBeforeTheRun)
{
    const std::vector<std::string> none;
    const std::vector<std::string> columns = {"url", "name"};
    const struct {
        const char* pattern;
        const std::vector<std::string>* columns;
        int error;
        const char* field;
    } cases[] = {
        {"https://t.example/{n:05}?u={uid}", &none, BatchTemplateOk, ""},
        {"{url}#{name}-{n}", &columns, BatchTemplateOk, ""},
        {"{url}", &none, BatchTemplateUnknownField, "url"},
        {"{url}/{city}/{name}", &columns, BatchTemplateUnknownField, "city"},
        {"{Name}", &columns, BatchTemplateUnknownField, "Name"},
        {"{url}/{n:0}", &columns, BatchTemplateBadWidth, "n:0"},
        {"{url", &columns, BatchTemplateUnclosed, "{url"},
    };
    for (const auto& c : cases) {
        const ExpandedTemplate checked = CheckTemplate(c.pattern, *c.columns);
        EXPECT_EQ(checked.error, c.error) << c.pattern;
        EXPECT_EQ(checked.field, c.field) << c.pattern;
    }
}

} // namespace

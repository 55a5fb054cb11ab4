// The content of one tag of a batch, from a template: "https://x.example/t/{n}"
// with the tag's own values put in its fields.
//
//   {uid}      the tag's UID, hex, upper case, no spaces ("04A1B2C3D4E5F6")
//   {n}        the running number of the tag in the batch
//   {n:05}     the same, at least 5 digits wide, zeros in front (1 to 19;
//              "{n:5}" alike)
//   {name}     the column "name" of the tag's row of the CSV file
//   {{ and }}  a brace of its own
//
// A field the template names that has no value (a column the file lacks, a
// CSV field with no row) is an error, so a run never writes a half-filled
// link. Standard C++ only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum BatchTemplateError {
    BatchTemplateOk = 0,
    BatchTemplateUnclosed = -40,     // a "{" without its "}"
    BatchTemplateStrayBrace = -41,   // a "}" that closes nothing
    BatchTemplateBadWidth = -42,     // "{n:..}" with other than a width of 1 to 19
    BatchTemplateUnknownField = -43, // a name that is neither uid, n nor a column
    BatchTemplateEmptyField = -44,   // "{}"
};

struct TemplateValues {
    std::vector<std::uint8_t> uid;
    std::uint64_t number = 0;
    const std::map<std::string, std::string>* row = nullptr; // the CSV row, or none
};

struct ExpandedTemplate {
    int error = BatchTemplateOk;
    std::string text;  // on success
    std::string field; // the field the error is about, or the text around it
};

ExpandedTemplate ExpandTemplate(const std::string& pattern, const TemplateValues& values);

// The fields a template names (uid, n and columns), each once, in order of
// first use; an error as ExpandTemplate gives it. For checking a template
// against a CSV file's columns before the first tag.
struct TemplateFields {
    int error = BatchTemplateOk;
    std::string field;
    std::vector<std::string> names;
};
TemplateFields FieldsOfTemplate(const std::string& pattern);

// pattern checked before the first tag against the columns of the CSV file
// (none without a file): the error FieldsOfTemplate finds, or
// BatchTemplateUnknownField with the first name that is neither uid, n nor a
// column.
ExpandedTemplate CheckTemplate(const std::string& pattern, const std::vector<std::string>& columns);

#include "production/BatchTemplate.h"

#include "text/HexText.h"

#include <algorithm>

namespace {

constexpr std::size_t MostWidth = 19; // digits of the largest 64-bit number but one

// "n" or "n:05": the width, 0 for none, or -1 when the width is no width.
int NumberWidth(const std::string& name)
{
    if (name == "n")
        return 0;
    if (name.size() < 3 || name.compare(0, 2, "n:") != 0)
        return -1;
    std::string width = name.substr(2);
    if (width.size() > 1 && width[0] == '0')
        width.erase(0, 1); // "05" as Python writes a zero-filled width
    if (width.empty() || width.size() > 2
        || !std::all_of(width.begin(), width.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    int value = 0;
    for (char c : width)
        value = value * 10 + (c - '0');
    return value >= 1 && static_cast<std::size_t>(value) <= MostWidth ? value : -1;
}

bool IsNumberField(const std::string& name)
{
    return name == "n" || name.compare(0, 2, "n:") == 0;
}

// Walks pattern, handing each literal piece and each field to the callbacks;
// stops at the first error.
template <typename Literal, typename Field>
ExpandedTemplate Walk(const std::string& pattern, Literal literal, Field field)
{
    ExpandedTemplate result;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            literal('{');
            ++i;
        } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            literal('}');
            ++i;
        } else if (c == '}') {
            return {BatchTemplateStrayBrace, {}, pattern.substr(0, i + 1)};
        } else if (c == '{') {
            const std::size_t end = pattern.find('}', i + 1);
            if (end == std::string::npos)
                return {BatchTemplateUnclosed, {}, pattern.substr(i)};
            const std::string name = pattern.substr(i + 1, end - i - 1);
            if (name.empty())
                return {BatchTemplateEmptyField, {}, "{}"};
            if (const int error = field(name); error != BatchTemplateOk)
                return {error, {}, name};
            i = end;
        } else {
            literal(c);
        }
    }
    return result;
}

} // namespace

ExpandedTemplate ExpandTemplate(const std::string& pattern, const TemplateValues& values)
{
    std::string text;
    ExpandedTemplate result = Walk(
        pattern, [&](char c) { text += c; },
        [&](const std::string& name) {
            if (name == "uid") {
                text += CompactHex(values.uid);
                return static_cast<int>(BatchTemplateOk);
            }
            if (IsNumberField(name)) {
                const int width = NumberWidth(name);
                if (width < 0)
                    return static_cast<int>(BatchTemplateBadWidth);
                const std::string digits = std::to_string(values.number);
                if (digits.size() < static_cast<std::size_t>(width))
                    text.append(static_cast<std::size_t>(width) - digits.size(), '0');
                text += digits;
                return static_cast<int>(BatchTemplateOk);
            }
            if (values.row != nullptr) {
                if (const auto it = values.row->find(name); it != values.row->end()) {
                    text += it->second;
                    return static_cast<int>(BatchTemplateOk);
                }
            }
            return static_cast<int>(BatchTemplateUnknownField);
        });
    if (result.error == BatchTemplateOk)
        result.text = std::move(text);
    return result;
}

TemplateFields FieldsOfTemplate(const std::string& pattern)
{
    TemplateFields fields;
    const ExpandedTemplate walked = Walk(
        pattern, [](char) {},
        [&](const std::string& name) {
            if (IsNumberField(name) && NumberWidth(name) < 0)
                return static_cast<int>(BatchTemplateBadWidth);
            const std::string key = IsNumberField(name) ? "n" : name;
            if (std::find(fields.names.begin(), fields.names.end(), key) == fields.names.end())
                fields.names.push_back(key);
            return static_cast<int>(BatchTemplateOk);
        });
    fields.error = walked.error;
    fields.field = walked.field;
    return fields;
}

ExpandedTemplate CheckTemplate(const std::string& pattern, const std::vector<std::string>& columns)
{
    const TemplateFields fields = FieldsOfTemplate(pattern);
    if (fields.error != BatchTemplateOk)
        return {fields.error, {}, fields.field};
    for (const std::string& name : fields.names) {
        if (name != "uid" && name != "n"
            && std::find(columns.begin(), columns.end(), name) == columns.end())
            return {BatchTemplateUnknownField, {}, name};
    }
    return {};
}

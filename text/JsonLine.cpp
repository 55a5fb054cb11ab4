#include "text/JsonLine.h"

#include "text/ShownText.h"

#include <cstdio>

namespace {

// The code point at text[i] and its length in bytes; length 0 for a byte
// that does not start a well-formed UTF-8 sequence.
char32_t DecodeAt(std::string_view text, std::size_t i, std::size_t& length)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    length = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    std::size_t count = 0;
    char32_t c = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        count = 2, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 3, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (i + count > text.size())
        return 0;
    for (std::size_t k = 1; k < count; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    length = count;
    return c;
}

void AppendUnit(std::string& out, unsigned unit)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", unit);
    out += buffer;
}

} // namespace

std::string JsonString(std::string_view utf8)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 0;
        const char32_t c = DecodeAt(utf8, i, length);
        if (length == 0) {
            AppendUnit(out, 0xFFFD);
            ++i;
            continue;
        }
        if (c == U'"') {
            out += "\\\"";
        } else if (c == U'\\') {
            out += "\\\\";
        } else if (c < 0x20 || IsEscapedCodePoint(c)) {
            if (c >= 0x10000) {
                const char32_t v = c - 0x10000;
                AppendUnit(out, 0xD800 + static_cast<unsigned>(v >> 10));
                AppendUnit(out, 0xDC00 + static_cast<unsigned>(v & 0x3FF));
            } else {
                AppendUnit(out, static_cast<unsigned>(c));
            }
        } else {
            out.append(utf8.substr(i, length));
        }
        i += length;
    }
    return out + "\"";
}

std::string JsonStringArray(const std::vector<std::string>& texts)
{
    std::vector<std::string> quoted;
    for (const std::string& text : texts)
        quoted.push_back(JsonString(text));
    return JsonRawArray(quoted);
}

std::string JsonRawArray(const std::vector<std::string>& jsonTexts)
{
    std::string out = "[";
    for (std::size_t i = 0; i < jsonTexts.size(); ++i)
        out += (i ? "," : "") + jsonTexts[i];
    return out + "]";
}

void JsonLine::Key(std::string_view key)
{
    if (!members_.empty())
        members_ += ',';
    members_ += JsonString(key) + ':';
}

JsonLine& JsonLine::Add(std::string_view key, std::string_view text)
{
    Key(key);
    members_ += JsonString(text);
    return *this;
}

JsonLine& JsonLine::Add(std::string_view key, std::int64_t number)
{
    Key(key);
    members_ += std::to_string(number);
    return *this;
}

JsonLine& JsonLine::AddBool(std::string_view key, bool value)
{
    Key(key);
    members_ += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::AddRaw(std::string_view key, std::string_view json)
{
    Key(key);
    members_ += json;
    return *this;
}

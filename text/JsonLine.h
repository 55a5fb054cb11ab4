// One JSON object on one line, for --json output. Strings are escaped as
// JSON requires, and beyond that every control and format character (the
// ones text/ShownText.h escapes) is written as \uXXXX, so a line stays one
// line and shows nothing but itself on a terminal; bytes that are not UTF-8
// become U+FFFD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonLine {
public:
    JsonLine& Add(std::string_view key, std::string_view text);
    JsonLine& Add(std::string_view key, const char* text)
    {
        return Add(key, std::string_view(text));
    }
    JsonLine& Add(std::string_view key, std::int64_t number);
    JsonLine& Add(std::string_view key, int number) { return Add(key, std::int64_t{number}); }
    JsonLine& AddBool(std::string_view key, bool value);
    // value: JSON already written (an array or object of this class's making).
    JsonLine& AddRaw(std::string_view key, std::string_view json);
    // The object without a line end.
    std::string Text() const { return "{" + members_ + "}"; }

private:
    void Key(std::string_view key);
    std::string members_;
};

// "\"...\"" with the escapes above.
std::string JsonString(std::string_view utf8);
// "[...]" of strings, or of objects' texts (raw).
std::string JsonStringArray(const std::vector<std::string>& texts);
std::string JsonRawArray(const std::vector<std::string>& jsonTexts);

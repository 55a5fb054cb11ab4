#include "shell/SettingsFile.h"

#include <QIODevice>

namespace SettingsFile {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Tracks one field as it streams past, in constant memory: its trimmed text
// is "0" exactly when it holds a single non-blank character and that is '0'.
class FieldScan {
public:
    void Add(char c)
    {
        started_ = true;
        if (IsBlank(c))
            return;
        ++nonBlank_;
        first_ = c;
    }
    bool Started() const { return started_; }
    bool IsZero() const { return nonBlank_ == 1 && first_ == '0'; }

private:
    bool started_ = false;
    long long nonBlank_ = 0;
    char first_ = 0;
};

} // namespace

std::vector<bool> ReadFields(QIODevice& file, int maxFields)
{
    std::vector<bool> fields;
    FieldScan field;
    bool afterCr = false;
    char c = 0;
    while (static_cast<int>(fields.size()) < maxFields && file.getChar(&c)) {
        if (c == '\n' && afterCr) { // the LF of a CR LF pair
            afterCr = false;
            continue;
        }
        afterCr = c == '\r';
        if (c == ',' || c == '\r' || c == '\n') {
            fields.push_back(field.IsZero());
            field = FieldScan();
            continue;
        }
        field.Add(c);
    }
    if (static_cast<int>(fields.size()) < maxFields && field.Started())
        fields.push_back(field.IsZero()); // the last field ends with the file
    return fields;
}

QByteArray Format(const Marks& marks)
{
    QByteArray bytes;
    bytes.reserve(FieldCount * 5);
    for (bool mark : marks) {
        bytes += ' ';
        bytes += mark ? '1' : '0';
        bytes += " \r\n";
    }
    return bytes;
}

} // namespace SettingsFile

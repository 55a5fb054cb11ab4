#include "production/CsvTable.h"

#include <algorithm>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

struct Record {
    std::vector<std::string> fields;
    int line = 0;       // where it starts
    bool blank = false; // a line with nothing on it
};

// Splits bytes into records of fields; error and its line on failure.
int ReadRecords(std::string_view bytes, std::vector<Record>& records, int& errorLine)
{
    std::size_t i = 0;
    int line = 1;
    while (i < bytes.size()) {
        Record record;
        record.line = line;
        std::string field;
        bool quoted = false;
        bool any = false;
        for (;;) {
            if (i >= bytes.size()) {
                if (quoted) {
                    errorLine = record.line;
                    return CsvUnclosedQuote;
                }
                break;
            }
            const char c = bytes[i];
            if (quoted) {
                if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                    field += '"';
                    i += 2;
                } else if (c == '"') {
                    quoted = false;
                    ++i;
                    if (i < bytes.size() && bytes[i] != ',' && bytes[i] != '\n'
                        && !(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) {
                        errorLine = line;
                        return CsvTextAfterQuote;
                    }
                } else {
                    if (c == '\n')
                        ++line;
                    field += c;
                    ++i;
                }
                continue;
            }
            if (c == '"' && field.empty()) {
                quoted = true;
                any = true;
                ++i;
            } else if (c == ',') {
                record.fields.push_back(std::move(field));
                field.clear();
                any = true;
                ++i;
            } else if (c == '\n' || (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) {
                i += c == '\r' ? 2 : 1;
                ++line;
                break;
            } else {
                field += c;
                any = true;
                ++i;
            }
        }
        record.fields.push_back(std::move(field));
        record.blank = !any;
        records.push_back(std::move(record));
    }
    return CsvOk;
}

} // namespace

CsvTable ParseCsv(std::string_view bytes)
{
    CsvTable table;
    if (bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        bytes.remove_prefix(ByteOrderMark.size());
    std::vector<Record> records;
    if (const int error = ReadRecords(bytes, records, table.line); error != CsvOk) {
        table.error = error;
        return table;
    }
    // Blank lines (a last line end, an empty line between rows) hold no tag.
    records.erase(
        std::remove_if(records.begin(), records.end(), [](const Record& r) { return r.blank; }),
        records.end());
    if (records.empty()) {
        table.error = CsvEmpty;
        table.line = 1;
        return table;
    }
    table.columns = records.front().fields;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const std::string& name = table.columns[c];
        if (name.empty()
            || std::find(table.columns.begin(), table.columns.begin() + static_cast<long>(c), name)
                   != table.columns.begin() + static_cast<long>(c)) {
            table.error = CsvBadHeader;
            table.line = records.front().line;
            table.columns.clear();
            return table;
        }
    }
    for (std::size_t r = 1; r < records.size(); ++r) {
        const Record& record = records[r];
        if (record.fields.size() != table.columns.size()) {
            table = CsvTable{CsvWrongFieldCount, record.line, {}, {}};
            return table;
        }
        std::map<std::string, std::string> row;
        for (std::size_t c = 0; c < record.fields.size(); ++c)
            row[table.columns[c]] = record.fields[c];
        table.rows.push_back(std::move(row));
    }
    if (table.rows.empty()) {
        table.error = CsvNoRows;
        table.line = records.front().line;
    }
    return table;
}

// A CSV file of a batch, one row a tag: the first line names the columns
// ("url,name"), each line after it gives a tag's values, as RFC 4180 lays
// the format out (fields in double quotes may hold commas, line breaks and
// "" for a quote; lines end in CRLF or LF). A byte-order mark in front is
// passed over. Standard C++ only.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

enum CsvError {
    CsvOk = 0,
    CsvEmpty = -50,           // no header line
    CsvUnclosedQuote = -51,   // a quoted field runs to the end of the file
    CsvTextAfterQuote = -52,  // a closing quote followed by other than , or the line's end
    CsvWrongFieldCount = -53, // a row with more or fewer fields than the header names
    CsvBadHeader = -54,       // a column name empty or given twice
    CsvNoRows = -55,          // a header and nothing else
};

struct CsvTable {
    int error = CsvOk;
    int line = 0; // of the error: 1 for the first line of the file
    std::vector<std::string> columns;
    std::vector<std::map<std::string, std::string>> rows;
};

CsvTable ParseCsv(std::string_view bytes);

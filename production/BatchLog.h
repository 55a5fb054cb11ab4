// The log of a batch: a CSV file with a row a tag, appended to and handed
// to the system after every tag, so a run that stops loses nothing and the
// next run can go on from its last number:
//
//   time,uid,number,content,result,reason
//   2026-12-30T19:41:07+01:00,04A1B2C3D4E5F6,17,https://x.example/t/17,verified,
//
// The header line is written when the file is new or empty; a file whose
// last line has no end gets one before the first row. Fields are
// quoted as RFC 4180 asks when they hold a comma, a quote or a line break.
// Standard C++ and POSIX (through the file layer).
#pragma once

#include "files/UserFile.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

struct BatchLogRow {
    std::time_t time = 0;
    std::vector<std::uint8_t> uid;
    std::uint64_t number = 0;
    std::string content;
    std::string result; // "verified", "locked", "written", "skipped", "refused", "failed"
    std::string reason; // the sentence the front end shows, or ""
};

// "2026-12-30T19:41:07+01:00": local time with its offset (ISO 8601).
std::string IsoLocalTime(std::time_t time);
// One CSV line of row, with its line end.
std::string BatchLogLine(const BatchLogRow& row);
extern const char* const BatchLogHeader;

class BatchLog {
public:
    // FileResult of opening path for appending (the header written when new).
    int Open(const std::string& path, FileFacts* facts = nullptr);
    // FileResult of appending the row.
    int Append(const BatchLogRow& row);
    bool IsOpen() const { return file_.IsOpen(); }

private:
    AppendFile file_;
};

// The decoded NDEF content of a tag as rows of a tree: the capability
// container, each TLV, each record of an NDEF Message, and every finding
// where it was found.
#pragma once

#include "tags/Ndef.h"
#include "text/ShownText.h"

#include <string>
#include <vector>

struct NdefViewRow {
    int depth = 0; // 0: capability container, TLV, finding; 1: record; 2: record detail
    std::string label;
    std::string value;
    bool problem = false;
};

// The records' texts come escaped (text/ShownText.h), with digits as asked.
std::vector<NdefViewRow> DescribeNdef(const NdefContent& content,
                                      EscapeDigits digits = EscapeDigits::Upper);

// "URI record: https://orvanta.example" and the like; empty without records.
std::string FirstRecordText(const NdefContent& content, EscapeDigits digits = EscapeDigits::Upper);

// "uri", "text", "smartposter", "wifi", "vcard", "android-app", "mime",
// "external", "absolute-uri", "empty", "unknown", "other": the kind in JSON.
const char* RecordKindName(RecordKind kind);

// For the user: "a TLV length runs past the tag's memory" and the like.
const char* NdefProblemText(NdefProblem problem);

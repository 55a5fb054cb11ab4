#pragma once

// A back end's request to change the reader's card list or display texts,
// carried out through the same transfers as the Access Control window and
// the command line's uids and lcd, and its answer. A request is one JSON
// object (UTF-8), untrusted:
//
//   {"id":"r1","op":"uids.add","uid":"04A1B2C3D4E5F6"}   also uids.remove
//   {"id":"r2","op":"uids.list"}
//   {"id":"r3","op":"uids.sync","uids":["04A1B2C3","..."]}   the whole list
//   {"id":"r4","op":"lcd.set","line":1,"text":"Welcome"}
//   {"id":"r5","op":"lcd.default","line":1}
//
// The answer: {"id":...,"ok":true|false,"error":"...","uids":[...]} with
// the error only when refused, and for the uids operations the list as the
// reader holds it afterwards (each UID as uids list shows it, without the
// cascade tag). A request that is not an object, has no id, an unknown op,
// or a bad argument is refused before anything is sent to the reader, and
// so is one of more than 4096 bytes.

#include <string>
#include <string_view>
#include <vector>

class ReaderCommands;

struct RemoteAnswer {
    std::string id; // the request's, empty when it had none
    bool ok = false;
    std::string error;
    bool listed = false; // uids holds the list
    std::vector<std::string> uids;
};

// Carries the request out. The board is taken to the configuration mode
// first and left there: a caller that polls sends its card mode again.
RemoteAnswer CarryOutRemoteRequest(ReaderCommands& reader, std::string_view json);

// The answer as one JSON object.
std::string RemoteAnswerJson(const RemoteAnswer& answer);

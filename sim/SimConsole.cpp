#include "sim/SimConsole.h"

#include "sim/NdefCard.h"
#include "sim/NdefEncoding.h"
#include "text/HexText.h"

#include <charconv>
#include <sstream>

namespace sim {

namespace {

// The bytes of a hex word as a person types it at the console, or nothing.
std::optional<Bytes> HexWord(std::string_view word)
{
    Bytes bytes;
    if (!ParseSeparatedHex(word, bytes))
        return std::nullopt;
    return bytes;
}

constexpr std::string_view Ok = "ok";

std::string Error(std::string_view why)
{
    return "error: " + std::string(why);
}

// Splits off the first word; the rest keeps its inner spaces.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view text)
{
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {{}, {}};
    text.remove_prefix(start);
    const auto end = text.find_first_of(" \t");
    if (end == std::string_view::npos)
        return {text, {}};
    std::string_view rest = text.substr(end);
    const auto restStart = rest.find_first_not_of(" \t");
    rest = restStart == std::string_view::npos ? std::string_view{} : rest.substr(restStart);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
        rest.remove_suffix(1);
    return {text.substr(0, end), rest};
}

std::optional<double> ParseNumber(std::string_view text)
{
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<Bytes> ParseEscapedText(std::string_view text)
{
    Bytes out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            out.push_back(static_cast<std::uint8_t>(c));
            continue;
        }
        if (++i >= text.size())
            return std::nullopt;
        switch (text[i]) {
        case 'r':
            out.push_back('\r');
            break;
        case 'n':
            out.push_back('\n');
            break;
        case 't':
            out.push_back('\t');
            break;
        case '\\':
            out.push_back('\\');
            break;
        case 'x': {
            const auto hex = i + 2 < text.size() ? HexWord(text.substr(i + 1, 2)) : std::nullopt;
            if (!hex || hex->size() != 1)
                return std::nullopt;
            out.push_back((*hex)[0]);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

std::string PlaceProblem(PlaceResult result, const CardProfile& profile)
{
    switch (result) {
    case PlaceResult::Placed:
        return {};
    case PlaceResult::InvalidCard:
        return CardProfileProblem(profile);
    case PlaceResult::DuplicateUid:
        return "a card with UID " + SpacedHex(profile.uid) + " is already in the field";
    }
    return {};
}

std::string Printable(const std::string& line)
{
    std::string out;
    for (char c : line) {
        const auto b = static_cast<unsigned char>(c);
        out.push_back(b >= 0x20 && b < 0x7F ? c : '?');
    }
    return out;
}

struct DefaultUid {
    CardKind kind;
    Bytes first;
};

const DefaultUid DefaultUids[] = {
    {CardKind::Ultralight, {0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}},
    {CardKind::Classic1K, {0x1A, 0x2B, 0x3C, 0x4D}},
    {CardKind::Classic4K, {0x4A, 0x4B, 0x4C, 0x4D}},
    {CardKind::DesFire, {0x04, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76}},
    {CardKind::Custom, {0x5A, 0x01, 0x02, 0x03}},
    {CardKind::Ntag213, {0x04, 0x13, 0x22, 0x33, 0x44, 0x55, 0x66}},
    {CardKind::Ntag215, {0x04, 0x15, 0x22, 0x33, 0x44, 0x55, 0x66}},
    {CardKind::Ntag216, {0x04, 0x16, 0x22, 0x33, 0x44, 0x55, 0x66}},
    {CardKind::UltralightEv1Small, {0x04, 0x20, 0x22, 0x33, 0x44, 0x55, 0x66}},
    {CardKind::UltralightEv1Large, {0x04, 0x41, 0x22, 0x33, 0x44, 0x55, 0x66}},
    {CardKind::UltralightC, {0x04, 0x0C, 0x22, 0x33, 0x44, 0x55, 0x66}},
};

// "UID PAGE HEX": the bytes go into the card's memory from PAGE on, four a
// page, the last page padded with zeros; no lock rules apply (demo set-up).
std::string SetPages(ReaderBoard& board, std::string_view args)
{
    const auto [uidWord, afterUid] = FirstWord(args);
    const auto [pageWord, hexWord] = FirstWord(afterUid);
    const auto uid = HexWord(uidWord);
    const auto page = ParseNumber(pageWord);
    const auto bytes = HexWord(hexWord);
    if (!uid || !page || !bytes || bytes->empty())
        return Error("pages UID PAGE HEX, e.g. pages 04112233445566 4 48 65 6C 6C 6F");
    Card* card = board.FindCard(*uid);
    if (card == nullptr || card->Ultralight() == nullptr)
        return Error("no Ultralight with UID " + SpacedHex(*uid) + " in the field");
    constexpr int PageSize = UltralightMemory::PageSize;
    const int pages = static_cast<int>((bytes->size() + PageSize - 1) / PageSize);
    const int last = card->Ultralight()->Pages() - 1;
    if (*page != static_cast<int>(*page) || *page < 0 || *page + pages > last + 1)
        return Error("the pages must lie within 0 to " + std::to_string(last));
    for (int i = 0; i < pages; ++i) {
        std::uint8_t data[PageSize] = {};
        for (int j = 0; j < PageSize; ++j) {
            const std::size_t at = static_cast<std::size_t>(i * PageSize + j);
            data[j] = at < bytes->size() ? (*bytes)[at] : 0;
        }
        card->Ultralight()->SetPage(static_cast<int>(*page) + i, BytesView(data, PageSize));
    }
    return std::string(Ok);
}

// "UID uri TEXT", "UID text TEXT" or "UID clear": one NDEF message in the
// card's data area (NdefCard.h).
std::string SetNdef(ReaderBoard& board, std::string_view args)
{
    const auto [uidWord, afterUid] = FirstWord(args);
    const auto [what, text] = FirstWord(afterUid);
    const auto uid = HexWord(uidWord);
    const bool clear = what == "clear" && text.empty();
    const bool record = (what == "uri" || what == "text") && !text.empty();
    if (!uid || !(clear || record))
        return Error("ndef UID uri TEXT, ndef UID text TEXT or ndef UID clear");
    Card* card = board.FindCard(*uid);
    if (card == nullptr || card->Ultralight() == nullptr)
        return Error("no Ultralight with UID " + SpacedHex(*uid) + " in the field");
    const Bytes message = clear           ? Bytes{}
                          : what == "uri" ? NdefUriRecord(text)
                                          : NdefTextRecord(text);
    if (WriteNdefMessage(*card->Ultralight(), message) != NdefWriteResult::Written)
        return Error(NdefTooLongText(*card->Ultralight(), message));
    return std::string(Ok);
}

// The answer lines of one command; `rest` is what follows its name.
using Handler = void (*)(ReaderBoard& board, std::string_view rest, ConsoleReply& reply);

void Help(ReaderBoard&, std::string_view, ConsoleReply& reply);

void Place(ReaderBoard& board, std::string_view rest, ConsoleReply& reply)
{
    auto& out = reply.lines;
    // "place custom 4400 00 04 A1 ..." and "place ul 04 A1 ..." both work.
    const auto [kindWord, args] = FirstWord(rest);
    std::string flag(kindWord);
    if (kindWord == "custom") {
        const auto [atqa, afterAtqa] = FirstWord(args);
        const auto [sak, uid] = FirstWord(afterAtqa);
        flag += ":" + std::string(atqa) + ":" + std::string(sak) + ":" + std::string(uid);
    } else if (!args.empty()) {
        flag += ":" + std::string(args);
    }
    std::string problem;
    const auto profile = ParseCardFlag(flag, board, problem);
    if (!profile) {
        out.push_back(Error(problem));
    } else if (const PlaceResult r = board.PlaceCard(*profile); r != PlaceResult::Placed) {
        out.push_back(Error(PlaceProblem(r, *profile)));
    } else {
        out.push_back("placed " + std::string(CardKindKey(profile->kind)) + " "
                      + SpacedHex(profile->uid));
        out.emplace_back(Ok);
    }
}

void Remove(ReaderBoard& board, std::string_view rest, ConsoleReply& reply)
{
    auto& out = reply.lines;
    if (rest == "all") {
        board.RemoveAllCards();
        out.emplace_back(Ok);
    } else if (const auto uid = HexWord(rest); !uid || uid->empty()) {
        out.push_back(Error("remove UID or remove all"));
    } else if (!board.RemoveCard(*uid)) {
        out.push_back(Error("no card with UID " + SpacedHex(*uid) + " in the field"));
    } else {
        out.emplace_back(Ok);
    }
}

void Pages(ReaderBoard& board, std::string_view rest, ConsoleReply& reply)
{
    reply.lines.push_back(SetPages(board, rest));
}

void Ndef(ReaderBoard& board, std::string_view rest, ConsoleReply& reply)
{
    reply.lines.push_back(SetNdef(board, rest));
}

void List(ReaderBoard& board, std::string_view, ConsoleReply& reply)
{
    for (const Card* card : board.Field()) {
        reply.lines.push_back(std::string(CardKindKey(card->Profile().kind)) + " "
                              + SpacedHex(card->Profile().uid) + " ATQA "
                              + SpacedHex(card->Profile().atqa) + " SAK "
                              + SpacedHex(BytesView(&card->Profile().sak, 1)) + " "
                              + std::string(CardStateName(card->State())));
    }
    reply.lines.emplace_back(Ok);
}

void Lcd(ReaderBoard& board, std::string_view, ConsoleReply& reply)
{
    auto& out = reply.lines;
    const DisplayLines lines = board.Display();
    out.push_back("line 1 [" + Printable(lines[0]) + "]");
    out.push_back("line 2 [" + Printable(lines[1]) + "]");
    out.push_back(std::string("output ") + (board.OutputActive() ? "on" : "off"));
    out.push_back("mode " + std::string(BoardModeName(board.Mode())));
    out.emplace_back(Ok);
}

void Eeprom(ReaderBoard& board, std::string_view, ConsoleReply& reply)
{
    const auto& image = board.Eeprom().Image();
    for (std::size_t at = 0; at < image.size(); at += 16) {
        const std::uint8_t address[2] = {static_cast<std::uint8_t>(at >> 8),
                                         static_cast<std::uint8_t>(at & 0xFF)};
        // Three digits: 000 to 1F0.
        const std::string digits = SpacedHex(address).erase(2, 1).substr(1);
        reply.lines.push_back(digits + ": " + SpacedHex(BytesView(image.data() + at, 16)));
    }
    reply.lines.emplace_back(Ok);
}

void Send(ReaderBoard& board, std::string_view rest, ConsoleReply& reply)
{
    const auto bytes = HexWord(rest);
    if (!bytes || bytes->empty()) {
        reply.lines.push_back(Error("send HEX, e.g. send 48 69 0D 0A"));
        return;
    }
    board.SendUnsolicited(*bytes);
    reply.lines.emplace_back(Ok);
}

void Text(ReaderBoard& board, std::string_view rest, ConsoleReply& reply)
{
    const auto bytes = ParseEscapedText(rest);
    if (!bytes) {
        reply.lines.push_back(Error("bad escape in the text"));
        return;
    }
    board.SendUnsolicited(*bytes);
    reply.lines.emplace_back(Ok);
}

void Stream(ReaderBoard&, std::string_view rest, ConsoleReply& reply)
{
    auto& out = reply.lines;
    const auto [rateWord, secondsWord] = FirstWord(rest);
    const auto rate = ParseNumber(rateWord);
    const auto seconds = ParseNumber(secondsWord);
    // "nan" parses as a number; it is none the less not one.
    if (!rate || !seconds || !(*rate > 0) || !(*seconds > 0)) {
        out.push_back(Error("stream RATE SECONDS, both above 0"));
    } else if (*rate > StreamRequest::MaxBytesPerSecond) {
        out.push_back(Error("stream RATE is at most 100000000 bytes a second"));
    } else if (*seconds > StreamRequest::MaxSeconds) {
        out.push_back(Error("stream SECONDS is at most 1000000"));
    } else {
        reply.stream = StreamRequest{*rate, *seconds};
        out.emplace_back(Ok);
    }
}

void Power(ReaderBoard& board, std::string_view, ConsoleReply& reply)
{
    board.PowerCycle();
    reply.lines.emplace_back(Ok);
}

void Quit(ReaderBoard&, std::string_view, ConsoleReply& reply)
{
    reply.quit = true;
    reply.lines.emplace_back(Ok);
}

// One line of the help text: the command as typed, and what it does. A
// line with no synopsis goes on with the description above it.
struct Usage {
    std::string_view synopsis;
    std::string_view what;
};

struct Command {
    std::string_view name;
    std::vector<Usage> usage;
    Handler handler;
};

// Every command, in the order `help` lists them.
const Command Commands[] = {
    {"help", {{"help", "this list"}}, Help},
    {"place",
     {{"place KIND [UID]", "put a card in the field (KIND ul, 1k, 4k, desfire)"},
      {"", "or ntag213, ntag215, ntag216, ulev1-20, ulev1-41, ulc"},
      {"place custom ATQA SAK UID", "an arbitrary card, e.g. place custom 4400 00 04A1B2C3D4E5F6"}},
     Place},
    {"remove", {{"remove UID | remove all", "take one card or all cards away"}}, Remove},
    {"pages",
     {{"pages UID PAGE HEX", "put bytes straight into an Ultralight's pages from PAGE on"}},
     Pages},
    {"ndef",
     {{"ndef UID uri TEXT", "an NDEF URI record in a Type 2 tag's data area"},
      {"ndef UID text TEXT", "an NDEF Text record (UTF-8, language en)"},
      {"ndef UID clear", "an empty NDEF message"}},
     Ndef},
    {"list", {{"list", "the cards in the field and their states"}}, List},
    {"lcd", {{"lcd", "the LC display, the open-collector output, the mode"}}, Lcd},
    {"eeprom", {{"eeprom", "hex dump of the EEPROM"}}, Eeprom},
    {"send", {{"send HEX", "send bytes unasked, e.g. send 48 69 0D 0A"}}, Send},
    {"text", {{"text TEXT", "send text unasked (escapes \\r \\n \\t \\\\ \\xHH)"}}, Text},
    {"stream",
     {{"stream RATE SECONDS", "send a test pattern unasked, RATE bytes a second"},
      {"", "(at most 100000000) for SECONDS (at most 1000000)"}},
     Stream},
    {"power", {{"power", "switch the board off and on"}}, Power},
    {"quit", {{"quit", "end the program"}}, Quit},
};

// Where the description starts on a help line.
constexpr std::size_t HelpColumn = 30;

void Help(ReaderBoard&, std::string_view, ConsoleReply& reply)
{
    reply.lines = SimConsole::HelpLines();
    reply.lines.emplace_back(Ok);
}

} // namespace

std::string_view CardStateName(CardState state)
{
    switch (state) {
    case CardState::Idle:
        return "IDLE";
    case CardState::Ready:
        return "READY";
    case CardState::Active:
        return "ACTIVE";
    case CardState::Halt:
        return "HALT";
    }
    return "?";
}

std::string_view BoardModeName(BoardMode mode)
{
    switch (mode) {
    case BoardMode::Standby:
        return "standby";
    case BoardMode::Terminal:
        return "terminal";
    case BoardMode::CardCommands:
        return "card commands";
    case BoardMode::AccessControl:
        return "access control";
    }
    return "?";
}

Bytes NextDefaultUid(CardKind kind, const ReaderBoard& board)
{
    Bytes uid;
    for (const DefaultUid& d : DefaultUids) {
        if (d.kind == kind)
            uid = d.first;
    }
    while (board.FindCard(uid) != nullptr)
        ++uid.back();
    return uid;
}

std::optional<CardProfile> ParseCardFlag(std::string_view text, const ReaderBoard& board,
                                         std::string& problem)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto colon = text.find(':', start);
        parts.push_back(
            text.substr(start, colon == std::string_view::npos ? colon : colon - start));
        if (colon == std::string_view::npos)
            break;
        start = colon + 1;
    }
    const auto kind = CardKindFromKey(parts[0]);
    if (!kind) {
        problem = "unknown card kind '" + std::string(parts[0]) + "' (" + CardKindKeys() + ")";
        return std::nullopt;
    }
    CardProfile profile;
    if (*kind == CardKind::Custom) {
        if (parts.size() != 4) {
            problem = "a custom card is custom:ATQA:SAK:UID";
            return std::nullopt;
        }
        const auto atqa = HexWord(parts[1]);
        const auto sak = HexWord(parts[2]);
        const auto uid = HexWord(parts[3]);
        if (!atqa || atqa->size() != 2 || !sak || sak->size() != 1 || !uid) {
            problem = "a custom card is custom:ATQA:SAK:UID, ATQA 2 hex bytes, SAK 1";
            return std::nullopt;
        }
        profile = MakeCustomCard({(*atqa)[0], (*atqa)[1]}, (*sak)[0], *uid);
    } else {
        if (parts.size() > 2) {
            problem = "a card is KIND or KIND:UID";
            return std::nullopt;
        }
        Bytes uid = NextDefaultUid(*kind, board);
        if (parts.size() == 2) {
            const auto given = HexWord(parts[1]);
            if (!given) {
                problem = "the UID is not hex";
                return std::nullopt;
            }
            uid = *given;
        }
        profile = MakeCard(*kind, uid);
    }
    problem = CardProfileProblem(profile);
    if (!problem.empty())
        return std::nullopt;
    return profile;
}

std::uint8_t StreamPatternByte(std::uint64_t index)
{
    static constexpr std::string_view Letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0";
    static_assert(Letters.size() == 53);
    const std::uint64_t line = index / 64;
    const auto pos = static_cast<int>(index % 64);
    if (pos < 8) {
        std::uint64_t v = line;
        for (int i = 7; i > pos; --i)
            v /= 10;
        return static_cast<std::uint8_t>('0' + v % 10);
    }
    if (pos == 8)
        return ' ';
    if (pos == 62)
        return '\r';
    if (pos == 63)
        return '\n';
    return static_cast<std::uint8_t>(Letters[static_cast<std::size_t>(pos - 9)]);
}

std::vector<std::string> SimConsole::HelpLines()
{
    std::vector<std::string> lines;
    for (const Command& command : Commands) {
        for (const Usage& usage : command.usage) {
            std::string line(usage.synopsis);
            line.resize(HelpColumn, ' ');
            lines.push_back(line + std::string(usage.what));
        }
    }
    return lines;
}

ConsoleReply SimConsole::Execute(std::string_view line)
{
    ConsoleReply reply;
    const auto [name, rest] = FirstWord(line);
    if (name.empty()) {
        reply.lines.emplace_back(Ok);
        return reply;
    }
    for (const Command& command : Commands) {
        if (command.name == name) {
            command.handler(board_, rest, reply);
            return reply;
        }
    }
    reply.lines.push_back(Error("unknown command '" + std::string(name) + "' (try help)"));
    return reply;
}

} // namespace sim

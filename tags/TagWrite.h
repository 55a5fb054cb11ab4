// Writing pages back to a Type 2 tag with the guards a careful tool keeps:
// pages 0 and 1 never; the one-way pages (lock bytes, OTP or capability
// container, configuration) only when asked for, and after every other page;
// locked pages skipped; every page written read back and compared.
#pragma once

#include "tags/TagKind.h"
#include "link/FrameExchange.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ReaderCommands;

// What the user ticked beside "Write to Card".
struct OneWayChoice {
    bool lockBytes = false;     // page 2's lock bytes and the dynamic lock page
    bool otp = false;           // page 3: OTP bytes or capability container
    bool configuration = false; // CFG0/CFG1, the Ultralight C's AUTH0/AUTH1
};

enum class SkipReason {
    SerialNumber, // pages 0 and 1: never written
    NotChosen,    // a one-way page the user did not tick
    Locked,       // the card shows the page as locked
    NotReadable,  // password, PACK, key, counter: a dump cannot hold them
    Unchanged,    // the card holds these bytes already
};

struct PlannedPage {
    int page = 0;
    std::array<std::uint8_t, 4> bytes{};
    // Bits the read-back must show. One-way pages OR bits in: what was
    // asked must be set, other bits may be set too.
    std::array<std::uint8_t, 4> checked{0xFF, 0xFF, 0xFF, 0xFF};
    bool oneWay = false;
};

enum WritePlanError {
    WritePlanOk = 0,
    WritePlanUnknownKind = -1, // the card's size is no known kind: its special pages are unknown
    WritePlanSizeDiffers = -2, // the dump's pages are not the card's
    WritePlanCardIncomplete = -3,
};

struct WritePlan {
    int error = WritePlanOk;
    std::vector<PlannedPage> pages; // in writing order
    std::vector<std::pair<int, SkipReason>> skipped;

    bool HasOneWayPages() const;
    // The page numbers of pages, in writing order.
    std::vector<int> PageNumbers() const;
    // The pages skipped for reason, in page order.
    std::vector<int> Skipped(SkipReason reason) const;
};

// The pages of dump to write to a card whose memory (complete, of pages
// pages) is card: user pages in order, then page 3, the configuration, the
// dynamic lock page and page 2 last.
WritePlan PlanDumpWrite(const std::vector<std::uint8_t>& dump,
                        const std::vector<std::uint8_t>& card, const OneWayChoice& choice);

// The plan of writing image's pages first..first+count-1 (NDEF content, a
// new capability container) to card: data pages first, page 3 last, page 2
// never. An empty plan when nothing differs; locked pages are in skipped,
// and the caller refuses the write when any is.
WritePlan PlanPagesWrite(const std::vector<std::uint8_t>& image,
                         const std::vector<std::uint8_t>& card, int first, int count);

struct PageFailure {
    int page = 0;
    ReaderResult result = 0; // of the write, or of its read-back; 0: read back different
};

struct WriteReport {
    std::vector<int> written; // and read back equal
    std::vector<PageFailure> failed;
    std::vector<int> notReached; // after the card stopped answering
    ReaderResult stopResult = 0; // what made the write stop, or 0
    bool otherCard = false;      // it stopped because another card answered
    int exchanges = 0;
};

// Pages written so far of all planned. May be empty.
using TagWriteProgress = std::function<void(int done, int planned)>;

// Activates the card (0x42), checks it is the one with uid, then writes and
// reads back each planned page. A refused page (NAK) sends the card to
// IDLE: it is activated again and the write goes on; a card that stops
// answering, or another card, ends it.
WriteReport WritePlannedPages(ReaderCommands& reader, const std::vector<std::uint8_t>& uid,
                              const std::vector<PlannedPage>& plan,
                              const TagWriteProgress& progress = {});

// "pages 4-7, 9" for the user.
std::string PageListText(const std::vector<int>& pages);

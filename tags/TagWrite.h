// Writing pages back to a Type 2 tag with the guards a careful tool keeps:
// pages 0 and 1 never; the one-way pages (lock bytes, OTP or capability
// container, configuration) only when asked for, and after every other page;
// locked pages skipped; every page written read back and compared.
//
// The writing order keeps every page writable until it is written: the data
// pages, page 3, the dynamic lock page, the access page (ACCESS in CFG1 of
// NTAG and EV1, AUTH1 of the Ultralight C), page 2, and the page holding
// AUTH0 (CFG0, the Ultralight C's AUTH0) last; ACCESS after it when the
// CFGLCK it sets would freeze CFG0 first. From AUTH0 on, the chip takes
// writes only after a password this reader cannot send: a plan that would
// write a page at or above the AUTH0 in force when its turn comes (or CFG0
// or CFG1 under CFGLCK) is refused. A change is taken to act at once, the
// strictest reading of the datasheets.
#pragma once

#include "link/FrameExchange.h"
#include "tags/TagKind.h"
#include "tags/TagMemory.h"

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
    NotUserData,  // content written page by page goes to user data pages only
};

struct PlannedPage {
    int page = 0;
    PageBytes bytes{};
    // Bits the read-back must show. One-way pages OR bits in: what was
    // asked must be set, other bits may be set too.
    PageBytes checked{0xFF, 0xFF, 0xFF, 0xFF};
    bool orsBits = false; // the chip ORs the bits in (lock bytes, OTP)
    // Its bits, once set, cannot be cleared or lock pages for good (lock
    // bits, OTP, CFGLCK, PROT), or it moves AUTH0 down into the memory:
    // the confirmation says so.
    bool oneWay = false;
    // False when, once written, the page lies at or above an AUTH0 that
    // protects reads (PROT, or the Ultralight C's AUTH1 bit 0 clear): the
    // chip refuses the read-back at once.
    bool readBack = true;
};

enum WritePlanError {
    WritePlanOk = 0,
    WritePlanUnknownKind = -1, // the card's size is no known kind: its special pages are unknown
    WritePlanSizeDiffers = -2, // the dump's pages are not the card's
    WritePlanCardIncomplete = -3,
    WritePlanProtected = -4,    // pages at or above the AUTH0 in force (WritePlan::protectedPages)
    WritePlanSerialNumber = -5, // a single page write of page 0 or 1
};

struct WritePlan {
    int error = WritePlanOk;
    std::vector<PlannedPage> pages; // in writing order
    std::vector<std::pair<int, SkipReason>> skipped;
    std::vector<int> protectedPages; // WritePlanProtected: the pages guarded at their turn
    int auth0 = -1;                  // WritePlanProtected: the AUTH0 in force there
    // The AUTH0 the plan writes when it protects pages of the tag, or -1. The
    // password or key those pages then need is not written by this reader:
    // the tag keeps whatever it holds.
    int auth0Set = -1;

    bool HasOneWayPages() const;
    // Nothing planned, and one-way pages differ that were not chosen: the
    // card differs only where the user did not allow a write.
    bool OnlyNotChosenDiffer() const;
    // The page numbers of pages, in writing order.
    std::vector<int> PageNumbers() const;
    // The pages skipped for reason, in page order.
    std::vector<int> Skipped(SkipReason reason) const;
};

// The pages of dump to write to a card whose memory (complete, of pages
// pages) is card, in the writing order above. The dump holds the card's
// pages; an Ultralight C's may also hold the four key pages that follow its
// readable memory, which are skipped (NotReadable).
WritePlan PlanDumpWrite(const TagMemory& dump, const TagMemory& card, const OneWayChoice& choice);

// The plan of writing image's pages first..first+count-1 (NDEF content, a
// new capability container) to card: user data pages only, and page 3 last
// when it is in the range; any other page in the range is skipped
// (NotUserData), whatever the image holds there. An empty plan when nothing
// differs; locked pages are in skipped, and the caller refuses the write when
// any is.
WritePlan PlanPagesWrite(const TagMemory& image, const TagMemory& card, int first, int count);

// The plan of writing bytes to one page of card, the user's own choice: any
// page but 0 and 1 (WritePlanSerialNumber); a one-way page is planned with
// oneWay set for the confirmation; a locked, unreadable or unchanged page
// leaves the plan empty with the reason in skipped.
WritePlan PlanPageWrite(const TagMemory& card, int page, const PageBytes& bytes);

struct PageFailure {
    int page = 0;
    ReaderResult result = 0;   // of the write, or of its read-back; 0: read back different
    bool acknowledged = false; // the write itself was acknowledged: the read-back failed
};

struct WriteReport {
    std::vector<int> written;   // and read back equal
    std::vector<int> unchecked; // written (acknowledged), not readable to check (readBack false)
    std::vector<PageFailure> failed; // refused by the card, or read back different
    // Sent, and no answer came (FrameError, LinkError) to the write or to its
    // read-back: the card may hold the new bytes or the old ones.
    std::vector<int> unanswered;
    std::vector<int> notReached; // after the write stopped
    ReaderResult stopResult = 0; // what made the write stop, or 0
    bool otherCard = false;      // it stopped because another card answered
    bool stopped = false;        // it stopped because the caller asked it to
    int exchanges = 0;

    // Every planned page written and read back (or written where no read-back is possible).
    bool Complete() const { return failed.empty() && unanswered.empty() && notReached.empty(); }
};

// Pages written so far of all planned. May be empty.
using TagWriteProgress = std::function<void(int done, int planned)>;
// Asked before each page: true ends the write there (the page in flight is
// finished first; the rest are not reached). May be empty.
using TagWriteStop = std::function<bool()>;

// Activates the card (0x42), checks it is the one with uid, then writes and
// reads back each planned page. A refused page (NAK) sends the card to
// IDLE: it is activated again and the write goes on; a card that stops
// answering, another card, or stop answering true ends it.
WriteReport WritePlannedPages(ReaderCommands& reader, const std::vector<std::uint8_t>& uid,
                              const std::vector<PlannedPage>& plan,
                              const TagWriteProgress& progress = {}, const TagWriteStop& stop = {});

// "pages 4-7, 9" for the user.
std::string PageListText(const std::vector<int>& pages);

// The pages of plan that carry one-way or locking bits, in plan order.
std::vector<int> OneWayPages(const WritePlan& plan);

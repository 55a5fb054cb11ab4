// Reading a whole Type 2 tag over the board's commands: activation with an
// RF reset (0x42), four-page READs (0x30) and nothing else. The board has no
// GET_VERSION, so the size comes from probing: a READ of a page past the end
// is refused (NAK) and sends the card to IDLE, after which it is activated
// again. The capability container, when there is one, names the size to try
// first.
#pragma once

#include "link/FrameExchange.h"
#include "tags/TagMemory.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class ReaderCommands;

// Pages read so far and the pages of the tag, after each READ. May be empty.
using TagReadProgress = std::function<void(int pagesRead, int pages)>;

enum class TagReadEnd {
    Complete,    // every page of the tag was read
    NoCard,      // the activation found no card: nothing was read
    NotType2,    // the card's SAK is not 00: not a tag of this family, nothing read
    CardGone,    // the card stopped answering (taken away, link lost): memory keeps what came
    CardRefused, // a page of the tag was refused (protected by a password)
    OtherCard,   // a re-activation found a card with another UID
    // The tag refused a READ from failedPage on where it has more pages:
    // password protection (AUTH0 at failedPage, reads protected), not the
    // end of a smaller tag. Told (clue) by the tag's own configuration, read
    // below AUTH0, or by a page 3 the smaller kind cannot have (pages is then
    // the tag's kind's size), or by a capability container that names a data
    // area past failedPage (pages stays 0, the size unknown). memory holds
    // the pages before failedPage.
    ReadProtected,
};

// What told a ReadProtected end from the end of a smaller tag.
enum class ProtectionClue {
    None,
    Configuration,       // the tag's own configuration, read below AUTH0
    CapabilityContainer, // a data area past the pages read
    // Page 3 lacks a bit of the one-time capability container that the
    // kind of the size found is delivered with: the tag is the larger kind
    // that reads alike when read-protected (an Ultralight C with AUTH0 2Ah,
    // not an NTAG203). pages is then the larger kind's size.
    OneTimeBits,
};

struct TagRead {
    TagReadEnd end = TagReadEnd::NoCard;
    ReaderResult result = 0; // of the exchange that ended the read; 0 when complete
    int failedPage = -1;     // the page that exchange asked for, or -1
    ProtectionClue clue = ProtectionClue::None; // of a ReadProtected end

    std::array<std::uint8_t, 2> atqa{};
    std::vector<std::uint8_t> uid; // as the activation gave it
    std::uint8_t sak = 0;

    int pages = 0;     // the size found; 0 while unknown
    TagMemory memory;  // pages from page 0, as far as read
    int exchanges = 0; // reader exchanges of the whole read
    int probes = 0;    // READs spent finding the size
    // Another Type 2 tag answered after the read (asked once all pages were
    // read): this one was the first to answer, the others were left alone.
    bool anotherType2Tag = false;

    bool Complete() const { return end == TagReadEnd::Complete; }
};

TagRead ReadWholeTag(ReaderCommands& reader, const TagReadProgress& progress = {});

// The size guess of a capability container: the smallest known size whose
// user area holds its data area (of such kinds one delivered with a
// container, of those the larger), or 0 for a page 3 that is no container (or names a data area
// larger than any known user area).
int SizeFromCapabilityContainer(const std::uint8_t page3[4]);

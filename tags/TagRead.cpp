#include "tags/TagRead.h"

#include "link/ReaderCommands.h"
#include "protocol/BoardStatus.h"
#include "tags/Ndef.h"
#include "tags/TagActivation.h"
#include "tags/TagKind.h"
#include "tags/TagSummary.h"

#include <algorithm>

namespace {

constexpr int PagesPerRead = 4;
constexpr int FirstPageAfterRead0 = 4;
// Page numbers travel in one byte.
constexpr int MostPages = 256;

// The tag as the read talks to it: counts the exchanges and remembers the
// card it started with, so that a re-activation finding another is noticed.
class TagReader {
public:
    TagReader(ReaderCommands& reader, TagRead& read) : reader_(reader), read_(read) {}

    bool Activate()
    {
        ActivatedTag found;
        if (const ReaderResult result = FindType2Tag(reader_, found, read_.exchanges);
            result != 0) {
            End(read_.uid.empty() ? TagReadEnd::NoCard : TagReadEnd::CardGone, result, -1);
            return false;
        }
        if (read_.uid.empty()) {
            read_.uid = found.uid;
            read_.atqa = found.atqa;
            read_.sak = found.sak;
        } else if (found.uid != read_.uid) {
            End(TagReadEnd::OtherCard, 0, -1);
            return false;
        }
        return true;
    }

    // READ of four pages from page. A NAK is an answer, not an end.
    enum class Answer { Data, Nak, Failed };
    Answer Read(int page, std::array<std::uint8_t, 16>& data)
    {
        ++read_.exchanges;
        const ReaderResult result = reader_.ReadPages(static_cast<std::uint8_t>(page), data);
        if (result == 0)
            return Answer::Data;
        lastResult_ = result;
        return result == BoardStatus::CardNak ? Answer::Nak : Answer::Failed;
    }

    void End(TagReadEnd end, ReaderResult result, int page)
    {
        read_.end = end;
        read_.result = result;
        read_.failedPage = page;
    }

    ReaderResult LastResult() const { return lastResult_; }

private:
    ReaderCommands& reader_;
    TagRead& read_;
    ReaderResult lastResult_ = 0;
};

// The candidate sizes within [low, high].
std::vector<int> CandidatesWithin(int low, int high)
{
    std::vector<int> sizes;
    for (const TagKind& kind : TagKinds()) {
        if (kind.pages >= low && kind.pages <= high)
            sizes.push_back(kind.pages);
    }
    return sizes;
}

// The page to probe next while the size lies in [low, high] (low pages are
// known to read, page high is known not to). A known size at low is
// confirmed by the page just past it; otherwise the guess, then the middle
// candidate, is tried by its last page; without a candidate left the pages
// between are halved.
int NextProbe(int low, int high, int guess)
{
    if (TagKindOfSize(low) != nullptr)
        return low;
    if (guess > low && guess <= high)
        return guess - 1;
    const std::vector<int> sizes = CandidatesWithin(low + 1, high);
    if (!sizes.empty())
        return sizes[sizes.size() / 2] - 1;
    return low + (high - low) / 2;
}

// Finds the size by probing; false when the read ended on the way.
bool ProbeSize(TagReader& reader, TagRead& read, int guess)
{
    int low = FirstPageAfterRead0; // pages 0-3 read
    int high = MostPages;          // no page past 255
    int untried = guess;           // only the first probe follows the guess
    while (low < high) {
        const int page = NextProbe(low, high, untried);
        untried = 0;
        std::array<std::uint8_t, 16> data{};
        ++read.probes;
        switch (reader.Read(page, data)) {
        case TagReader::Answer::Data:
            low = page + 1;
            break;
        case TagReader::Answer::Nak:
            high = page;
            if (!reader.Activate())
                return false;
            break;
        case TagReader::Answer::Failed:
            reader.End(TagReadEnd::CardGone, reader.LastResult(), page);
            return false;
        }
    }
    read.pages = low;
    return true;
}

std::size_t UserBytes(const TagKind& kind)
{
    return TagMemory::BytesOf(kind.userEnd - FirstPageAfterRead0);
}

// A read-protected tag refuses READs from AUTH0 on and rolls over before it,
// so its size probes as AUTH0: the pages read are all there is to tell it
// from a smaller tag.
struct Refusal {
    ProtectionClue clue = ProtectionClue::None;
    int kindPages = 0; // the tag's own size when the clue names it, else 0
};

// The capability container a kind delivered with one has in page 3: E1h,
// version 1.0, its user bytes in eights, full access (NTAG203 8.5.5 Table 7,
// NTAG213/215/216 8.5.6).
std::array<std::uint8_t, 4> DeliveredContainer(const TagKind& kind)
{
    return {0xE1, 0x10, static_cast<std::uint8_t>(UserBytes(kind) / 8), 0x00};
}

// A tag of a size that a read-protected larger kind shares, whose page 3
// cannot be the smaller kind's: page 3 is one-time memory (bits are ORed in,
// never cleared), so the smaller kind always holds the bits of the container
// it was delivered with. Only NXP's chips (serial number byte 0 04h) are
// held to NXP's delivery state.
bool CannotBeTheSmallerKind(const TagKind& kind, const TagMemory& memory)
{
    constexpr std::uint8_t Nxp = 0x04;
    if (kind.protectedLookalike == 0 || !kind.capabilityContainer || memory.Byte(0, 0) != Nxp)
        return false;
    const std::array<std::uint8_t, 4> delivered = DeliveredContainer(kind);
    const PageBytes pageThree = memory.PageOrZeros(3);
    for (std::size_t i = 0; i < delivered.size(); ++i) {
        if ((pageThree[i] & delivered[i]) != delivered[i])
            return true;
    }
    return false;
}

Refusal WhyReadsEndAt(const TagMemory& memory, int pages)
{
    // A larger kind whose configuration, read below AUTH0, protects reads
    // from exactly the page refused.
    for (const TagKind& kind : TagKinds()) {
        if (kind.pages <= pages)
            continue;
        const TagProtection p = DecodeProtection(&kind, memory);
        if (p.read && p.active && p.reads && p.from == pages)
            return {ProtectionClue::Configuration, kind.pages};
    }
    if (const TagKind* kind = TagKindOfSize(pages); kind != nullptr) {
        // A kind that a read-protected larger one reads like, with a page 3
        // it cannot have.
        if (CannotBeTheSmallerKind(*kind, memory))
            return {ProtectionClue::OneTimeBits, kind->protectedLookalike};
        // A tag of a known kind's size whose own AUTH0 protects none of the
        // pages found is that kind, with a container that claims too much.
        const TagProtection p = DecodeProtection(kind, memory);
        if (p.read && (!p.active || p.from >= pages))
            return {};
    }
    // Otherwise the capability container: a data area past the pages found.
    const CapabilityContainer cc = ReadCapabilityContainer(memory.PageOrZeros(3).data());
    const auto userBytes = TagMemory::BytesOf(std::max(0, pages - FirstPageAfterRead0));
    if (cc.Formatted() && cc.dataAreaSize > userBytes)
        return {ProtectionClue::CapabilityContainer, 0};
    return {};
}

void Append(TagRead& read, const std::array<std::uint8_t, 16>& data, int pages)
{
    read.memory.Append(TagMemory(std::span(data).first(TagMemory::BytesOf(pages))));
}

} // namespace

int SizeFromCapabilityContainer(const std::uint8_t page3[4])
{
    const CapabilityContainer cc = ReadCapabilityContainer(page3);
    if (!cc.Formatted() || cc.dataAreaSize == 0)
        return 0;
    const TagKind* best = nullptr;
    for (const TagKind& kind : TagKinds()) {
        if (UserBytes(kind) < cc.dataAreaSize)
            continue;
        // Of kinds with as many user bytes, one delivered with a container,
        // and of those the larger: a guess too large costs one refused READ,
        // one too small a search upwards.
        if (best == nullptr || UserBytes(kind) < UserBytes(*best)
            || (UserBytes(kind) == UserBytes(*best) && kind.capabilityContainer
                && (!best->capabilityContainer || kind.pages > best->pages)))
            best = &kind;
    }
    return best == nullptr ? 0 : best->pages;
}

TagRead ReadWholeTag(ReaderCommands& reader, const TagReadProgress& progress)
{
    TagRead read;
    TagReader tag(reader, read);
    if (!tag.Activate())
        return read;

    if (read.sak != Type2Sak) {
        tag.End(TagReadEnd::NotType2, 0, -1);
        return read;
    }

    std::array<std::uint8_t, 16> data{};
    switch (tag.Read(0, data)) {
    case TagReader::Answer::Data:
        break;
    case TagReader::Answer::Nak:
        tag.End(TagReadEnd::CardRefused, tag.LastResult(), 0);
        return read;
    case TagReader::Answer::Failed:
        tag.End(TagReadEnd::CardGone, tag.LastResult(), 0);
        return read;
    }
    Append(read, data, PagesPerRead);
    if (!ProbeSize(tag, read, SizeFromCapabilityContainer(read.memory.PageOrZeros(3).data())))
        return read;
    if (progress)
        progress(PagesPerRead, read.pages);

    for (int page = FirstPageAfterRead0; page < read.pages; page += PagesPerRead) {
        switch (tag.Read(page, data)) {
        case TagReader::Answer::Data:
            break;
        case TagReader::Answer::Nak:
            tag.End(TagReadEnd::CardRefused, tag.LastResult(), page);
            return read;
        case TagReader::Answer::Failed:
            tag.End(TagReadEnd::CardGone, tag.LastResult(), page);
            return read;
        }
        // The last READ of a size that is no multiple of four wraps to page 0.
        Append(read, data, std::min(PagesPerRead, read.pages - page));
        if (progress)
            progress(read.memory.Pages(), read.pages);
    }
    read.anotherType2Tag = AnotherType2TagAnswers(reader, read.exchanges);
    if (const Refusal refusal = WhyReadsEndAt(read.memory, read.pages);
        refusal.clue != ProtectionClue::None) {
        tag.End(TagReadEnd::ReadProtected, BoardStatus::CardNak, read.pages);
        read.clue = refusal.clue;
        read.pages = refusal.kindPages;
        return read;
    }
    read.end = TagReadEnd::Complete;
    return read;
}

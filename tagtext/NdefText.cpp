#include "tagtext/NdefText.h"

#include "tags/NdefWrite.h"
#include "tagtext/ReaderText.h"
#include "tagtext/TagWriteText.h"
#include "text/ShownText.h"

#include <QCoreApplication>

// The texts keep the Card Memory window's context, where they were first
// worded and translated.
namespace {

QString PageThree(const TagMemory& card)
{
    const PageBytes page = card.PageOrZeros(3);
    return HexText({page.begin(), page.end()});
}

QString Shown(const std::string& text)
{
    return Quoted(QString::fromStdString(EscapeControls(text)));
}

QString KindName(const TagKind* kind, const TagMemory& card)
{
    return kind ? QString::fromLatin1(kind->name)
                : QString::fromStdString(TagKindName(card.Pages()));
}

QString RecordName(ComposeKind kind)
{
    switch (kind) {
    case ComposeKind::Uri:
        return QCoreApplication::translate("Form_CardMemory", "URI");
    case ComposeKind::Text:
        return QCoreApplication::translate("Form_CardMemory", "Text");
    case ComposeKind::Wifi:
        return QCoreApplication::translate("Form_CardMemory", "Wi-Fi");
    case ComposeKind::Vcard:
        return QCoreApplication::translate("Form_CardMemory", "vCard");
    case ComposeKind::Mime:
        break;
    }
    return QCoreApplication::translate("Form_CardMemory", "MIME");
}

bool OneUriOrText(const std::vector<NdefRecordRequest>& records)
{
    return records.size() == 1
           && (records[0].kind == ComposeKind::Uri || records[0].kind == ComposeKind::Text);
}

} // namespace

QString NdefWhatText(const std::vector<NdefRecordRequest>& records)
{
    if (records.empty())
        return QCoreApplication::translate("Form_CardMemory", "the empty NDEF message");
    QStringList parts;
    for (const NdefRecordRequest& r : records)
        parts << QCoreApplication::translate("Form_CardMemory", "the %1 record \"%2\"")
                     .arg(RecordName(r.kind), Shown(r.content));
    return parts.join(QCoreApplication::translate("Form_CardMemory", " and "));
}

QString NdefMessageFileText(const std::vector<std::uint8_t>& message)
{
    if (message.empty())
        return QCoreApplication::translate("Form_CardMemory", "the empty NDEF message");
    std::vector<NdefFinding> findings;
    const std::size_t records = DecodeNdefMessage(message.data(), message.size(), findings).size();
    return QCoreApplication::translate("Form_CardMemory",
                                       "the NDEF message of %1 bytes, %2 record(s)")
        .arg(message.size())
        .arg(records);
}

QString NdefComposeRefusalText(const ComposedMessage& composed)
{
    switch (composed.error) {
    case NdefWriteBadLanguage:
        return QCoreApplication::translate(
            "Form_CardMemory",
            "The language code must be 1 to 63 characters. Nothing was written.");
    case NdefComposeEmpty:
        return QCoreApplication::translate(
                   "Form_CardMemory",
                   "Record %1 is empty: give its URI, text, network name, name or media type. "
                   "Nothing was written.")
            .arg(composed.record + 1);
    case NdefComposeBadMediaType:
        return QCoreApplication::translate(
            "Form_CardMemory",
            "The media type must be type/subtype in printable characters, at most 255 "
            "(for example \"text/plain\"). Nothing was written.");
    case NdefComposeBadKey:
        return QCoreApplication::translate(
            "Form_CardMemory",
            "A WPA network key is 8 to 63 characters or 64 hex digits, and an open "
            "network has none. Nothing was written.");
    case NdefComposeBadSsid:
        return QCoreApplication::translate(
            "Form_CardMemory", "A network name (SSID) is at most 32 bytes. Nothing was written.");
    case NdefComposeTooLong:
        return QCoreApplication::translate(
            "Form_CardMemory",
            "The message is longer than one NDEF Message TLV holds (65534 bytes). "
            "Nothing was written.");
    case NdefComposeBadMessage:
        return QCoreApplication::translate(
            "Form_CardMemory", "The file is no well-formed NDEF message. Nothing was written.");
    default:
        break;
    }
    return QCoreApplication::translate("Form_CardMemory",
                                       "The message cannot be composed. Nothing was written.");
}

QString WrongContainerText(const NdefPlan& plan, const TagMemory& card)
{
    if (!plan.containerClaimsTooMuch)
        return {};
    return QCoreApplication::translate(
               "Form_CardMemory",
               " The capability container (%1) is wrong: it claims %2 bytes, more "
               "than the %3 bytes of user memory of this %4 (pages 4-%5).")
        .arg(PageThree(card))
        .arg(plan.cc.dataAreaSize)
        .arg(plan.userBytes)
        .arg(KindName(plan.kind, card))
        .arg(plan.kind ? plan.kind->userEnd - 1 : 0);
}

QString NdefRefusalText(const NdefPlan& plan, const TagMemory& card)
{
    switch (plan.error) {
    case NdefPlanUnknownKind:
        return QCoreApplication::translate(
                   "Form_CardMemory",
                   "The card is a %1 of no known kind: its data area is unknown. "
                   "Nothing was written.")
            .arg(KindName(plan.kind, card));
    case NdefPlanOtpBits:
        return QCoreApplication::translate(
                   "Form_CardMemory",
                   "Page 3 holds OTP bits (%1) and no capability container: NDEF "
                   "cannot be written to this card. Nothing was written.")
            .arg(PageThree(card));
    case NdefPlanNeedsContainer:
        return QCoreApplication::translate(
                   "Form_CardMemory",
                   "The card has no capability container: NDEF needs one in page 3 (%1), and "
                   "page 3 is one-way (its bits can never be cleared). It is written only when "
                   "asked for (--otp). Nothing was written.")
            .arg(HexText(plan.container));
    case NdefWriteReadOnly:
        return QCoreApplication::translate(
                   "Form_CardMemory",
                   "The capability container says the tag is read-only (write access "
                   "%1). Nothing was written.")
            .arg(plan.cc.writeAccess);
    case NdefWriteDoesNotFit:
        return QCoreApplication::translate(
                   "Form_CardMemory",
                   "The record does not fit: it needs %1 bytes, and there is room for "
                   "%2.%3 Nothing was written.")
            .arg(plan.needed)
            .arg(plan.room)
            .arg(WrongContainerText(plan, card));
    case NdefWriteBadLanguage:
        return QCoreApplication::translate(
            "Form_CardMemory",
            "The language code must be 1 to 63 characters. Nothing was written.");
    case NdefPlanLocked: {
        const std::vector<int> locked = plan.pages.Skipped(SkipReason::Locked);
        return QCoreApplication::translate(
                   "Form_CardMemory",
                   "%1 %2 locked: the record cannot be written. Nothing was written.")
            .arg(PagesPhrase(locked).replace(0, 1, QLatin1Char('P')),
                 locked.size() == 1 ? QCoreApplication::translate("Form_CardMemory", "is")
                                    : QCoreApplication::translate("Form_CardMemory", "are"));
    }
    case NdefPlanProtected:
        return ProtectedText(plan.pages);
    default:
        break;
    }
    return QCoreApplication::translate("Form_CardMemory",
                                       "The card is not formatted for NDEF. Nothing was written.");
}

QString NdefContainerQuestion(const NdefPlan& plan)
{
    return QCoreApplication::translate(
               "Form_CardMemory", "The card has no capability container. NDEF needs one in page "
                                  "3: %1. Page 3 is one-way (its bits can never be cleared). "
                                  "Write it?")
        .arg(HexText(plan.container));
}

QString NdefWriteQuestion(const NdefPlan& plan, const std::vector<NdefRecordRequest>& records,
                          const QString& what, const TagMemory& card,
                          const std::vector<std::uint8_t>& uid)
{
    if (OneUriOrText(records))
        return QCoreApplication::translate(
                   "Form_CardMemory",
                   "Write the %1 record \"%2\" to %3 of the card %4? What the pages "
                   "hold now is lost.%5")
            .arg(RecordName(records[0].kind),
                 QString::fromStdString(EscapeControls(records[0].content)),
                 PagesPhrase(plan.PageNumbers()), HexText(uid), WrongContainerText(plan, card));
    return QCoreApplication::translate(
               "Form_CardMemory",
               "Write %1 to %2 of the card %3? What the pages hold now is lost.%4")
        .arg(what, PagesPhrase(plan.PageNumbers()), HexText(uid), WrongContainerText(plan, card));
}

QString NdefOutcomeText(NdefOutcome outcome)
{
    switch (outcome) {
    case NdefOutcome::New:
        return QCoreApplication::translate("Form_CardMemory", "The tag holds the new message.");
    case NdefOutcome::Empty:
        return QCoreApplication::translate(
            "Form_CardMemory", "The tag holds the empty NDEF message: the write stopped after the "
                               "message's length was cleared and before it was set. Write again.");
    case NdefOutcome::Old:
        return QCoreApplication::translate(
            "Form_CardMemory",
            "The tag holds what it held before: the write stopped before the new "
            "message was made visible.");
    case NdefOutcome::OldOrEmpty:
        return QCoreApplication::translate(
            "Form_CardMemory",
            "The tag holds what it held before or the empty NDEF message: the write "
            "that clears the message's length got no answer. Read the tag to see which.");
    case NdefOutcome::EmptyOrNew:
        return QCoreApplication::translate(
            "Form_CardMemory",
            "The tag holds the empty NDEF message or the new message: the write that "
            "sets the message's length got no answer. Read the tag to see which.");
    case NdefOutcome::OldOrNew:
        return QCoreApplication::translate(
            "Form_CardMemory",
            "The tag holds what it held before or the new message: the last write got "
            "no answer. Read the tag to see which.");
    case NdefOutcome::Unknown:
        break;
    }
    return QCoreApplication::translate(
        "Form_CardMemory",
        "A page read back different from what was written: read the tag to see what "
        "it holds.");
}

QString NdefLockRefusalText(const NdefLockPlan& plan)
{
    switch (plan.error) {
    case NdefLockUnknownKind:
        return QCoreApplication::translate(
            "Form_CardMemory",
            "The card is of no known kind: where its lock bits lie is unknown. Nothing "
            "was written.");
    case NdefLockNotFormatted:
        return QCoreApplication::translate(
            "Form_CardMemory", "The card is not formatted for NDEF. Nothing was written.");
    case NdefLockNotVerified:
        return QCoreApplication::translate(
            "Form_CardMemory",
            "The card's NDEF content does not read as one well-formed message: it is "
            "not made read-only. Nothing was written.");
    case NdefLockAlreadyLocked:
        return QCoreApplication::translate(
            "Form_CardMemory", "The card's NDEF area is read-only already: nothing to write.");
    case NdefLockProtected:
        return ProtectedText(plan.pages);
    default:
        break;
    }
    return QCoreApplication::translate("Form_CardMemory",
                                       "The card cannot be made read-only. Nothing was written.");
}

QString NdefLockQuestion(const NdefLockPlan& plan, const std::vector<std::uint8_t>& uid)
{
    return QCoreApplication::translate(
               "Form_CardMemory",
               "Make the NDEF area of the %1 %2 read-only? This cannot be undone on this tag: "
               "%3 can never be written again. %4 (write access 0F in the capability "
               "container, and the lock bits) %5 written.")
        .arg(KindName(plan.kind, {}), HexText(uid), PagesPhrase(plan.readOnly),
             PagesPhrase(plan.pages.PageNumbers()).replace(0, 1, QLatin1Char('P')),
             plan.pages.pages.size() == 1 ? QCoreApplication::translate("Form_CardMemory", "is")
                                          : QCoreApplication::translate("Form_CardMemory", "are"));
}

namespace {

// The labels tags/NdefView gives its rows, for the translations to find.
constexpr const char* NdefLabels[] = {
    QT_TRANSLATE_NOOP("NdefLabel", "Absolute URI record"),
    QT_TRANSLATE_NOOP("NdefLabel", "Android application record"),
    QT_TRANSLATE_NOOP("NdefLabel", "Capability container"),
    QT_TRANSLATE_NOOP("NdefLabel", "Empty record"),
    QT_TRANSLATE_NOOP("NdefLabel", "Encoding"),
    QT_TRANSLATE_NOOP("NdefLabel", "Lock Control TLV"),
    QT_TRANSLATE_NOOP("NdefLabel", "Memory Control TLV"),
    QT_TRANSLATE_NOOP("NdefLabel", "NDEF Message TLV"),
    QT_TRANSLATE_NOOP("NdefLabel", "NULL TLV"),
    QT_TRANSLATE_NOOP("NdefLabel", "Payload length"),
    QT_TRANSLATE_NOOP("NdefLabel", "Proprietary TLV"),
    QT_TRANSLATE_NOOP("NdefLabel", "Smart Poster record"),
    QT_TRANSLATE_NOOP("NdefLabel", "Terminator TLV"),
    QT_TRANSLATE_NOOP("NdefLabel", "Text record"),
    QT_TRANSLATE_NOOP("NdefLabel", "Type"),
    QT_TRANSLATE_NOOP("NdefLabel", "URI record"),
    QT_TRANSLATE_NOOP("NdefLabel", "Unknown TLV"),
    QT_TRANSLATE_NOOP("NdefLabel", "Unknown record"),
    QT_TRANSLATE_NOOP("NdefLabel", "Wi-Fi record"),
    QT_TRANSLATE_NOOP("NdefLabel", "Action"),
    QT_TRANSLATE_NOOP("NdefLabel", "Authentication"),
    QT_TRANSLATE_NOOP("NdefLabel", "Encryption"),
    QT_TRANSLATE_NOOP("NdefLabel", "MAC address"),
    QT_TRANSLATE_NOOP("NdefLabel", "Mail"),
    QT_TRANSLATE_NOOP("NdefLabel", "Network"),
    QT_TRANSLATE_NOOP("NdefLabel", "Network key"),
    QT_TRANSLATE_NOOP("NdefLabel", "Package"),
    QT_TRANSLATE_NOOP("NdefLabel", "Phone"),
    QT_TRANSLATE_NOOP("NdefLabel", "Size"),
};

} // namespace

QString NdefLabelText(const std::string& label)
{
    for (const char* known : NdefLabels) {
        if (label == known)
            return QCoreApplication::translate("NdefLabel", known);
    }
    return QString::fromStdString(label);
}

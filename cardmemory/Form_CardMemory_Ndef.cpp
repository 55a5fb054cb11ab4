// "Write NDEF" with every record kind, one or several records in one
// message, and "Make NDEF Read-Only": the records composed, the plan, its
// refusals and questions from tags/ and tagtext/, a confirmation, the
// writes with their read-back, a summary that says what the tag holds.
#include "cardmemory/Form_CardMemory.h"

#include "files/UserFile.h"
#include "tags/NdefLock.h"
#include "tags/NdefPlan.h"
#include "tagtext/NdefText.h"
#include "tagtext/ReaderText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

enum NdefKindIndex { UriIndex, TextIndex, WifiIndex, VcardIndex, MimeIndex };

constexpr std::size_t MaxPayloadFile = 0xFFFE;

ComposeKind KindOf(int index)
{
    constexpr ComposeKind kinds[] = {ComposeKind::Uri, ComposeKind::Text, ComposeKind::Wifi,
                                     ComposeKind::Vcard, ComposeKind::Mime};
    return index >= 0 && index < MimeIndex + 1 ? kinds[index] : ComposeKind::Uri;
}

} // namespace

void Form_CardMemory::BuildNdefRecord(QGridLayout* grid)
{
    Combo_NdefType->addItems({tr("Wi-Fi"), tr("vCard"), tr("MIME")});
    Text_NdefDetail = new QLineEdit(Frame_Write);
    Text_NdefDetail->setObjectName(QStringLiteral("Text_NdefDetail"));
    Text_NdefDetail->setAccessibleName(tr("NDEF record detail"));
    Combo_WifiAuth = new QComboBox(Frame_Write);
    Combo_WifiAuth->setObjectName(QStringLiteral("Combo_WifiAuth"));
    for (const char* name : WifiAuthNames())
        Combo_WifiAuth->addItem(QString::fromLatin1(name));
    Combo_WifiAuth->setCurrentText(QStringLiteral("wpa2-personal"));
    Combo_WifiAuth->setAccessibleName(tr("Wi-Fi authentication"));
    Text_NdefMail = new QLineEdit(Frame_Write);
    Text_NdefMail->setObjectName(QStringLiteral("Text_NdefMail"));
    Text_NdefMail->setPlaceholderText(tr("Mail"));
    Text_NdefMail->setAccessibleName(tr("vCard mail address"));
    Label_NdefMessage = new QLabel(Frame_Write);
    Label_NdefMessage->setObjectName(QStringLiteral("Label_NdefMessage"));
    grid->addWidget(Text_NdefDetail, 6, 1);
    grid->addWidget(Combo_WifiAuth, 6, 2);
    grid->addWidget(Text_NdefMail, 6, 2);
    grid->addWidget(Label_NdefMessage, 7, 0, 1, 4);
    ShowNdefKind(UriIndex);
}

// The fields of the kind chosen; the others hidden, so the window looks as
// it always did while only URI and Text records are written.
void Form_CardMemory::ShowNdefKind(int index)
{
    Text_NdefLanguage->setEnabled(index == TextIndex);
    Text_NdefDetail->setVisible(index >= WifiIndex);
    Combo_WifiAuth->setVisible(index == WifiIndex);
    Text_NdefMail->setVisible(index == VcardIndex);
    Label_NdefMessage->setVisible(!ndefRecords_.empty());
    const QString content[] = {QStringLiteral("https://example.com"), QString(), tr("SSID"),
                               tr("Name"), QStringLiteral("text/plain")};
    const QString detail[] = {QString(), QString(), tr("Network key"), tr("Phone"),
                              tr("File with the payload")};
    if (index >= 0 && index <= MimeIndex) {
        Text_NdefContent->setPlaceholderText(content[index]);
        Text_NdefDetail->setPlaceholderText(detail[index]);
    }
}

bool Form_CardMemory::TypedNdefRecord(NdefRecordRequest& record)
{
    const int index = Combo_NdefType->currentIndex();
    record.kind = KindOf(index);
    record.content = Text_NdefContent->text().toStdString();
    record.language = Text_NdefLanguage->text().toStdString();
    if (record.content.empty()) {
        const QString asked[] = {
            tr("Type the URI to write first."), tr("Type the text to write first."),
            tr("Type the network's name (SSID) first."), tr("Type the name for the vCard first."),
            tr("Type the media type (type/subtype) first.")};
        Inform(asked[index >= 0 && index <= MimeIndex ? index : 0]);
        return false;
    }
    const std::string detail = Text_NdefDetail->text().toStdString();
    if (record.kind == ComposeKind::Wifi) {
        record.key = detail;
        ParseWifiAuth(Combo_WifiAuth->currentText().toStdString(), record.auth);
    } else if (record.kind == ComposeKind::Vcard) {
        record.phone = detail;
        record.mail = Text_NdefMail->text().toStdString();
    } else if (record.kind == ComposeKind::Mime) {
        std::string bytes;
        FileFacts facts;
        if (const int result = ReadUserFile(detail, MaxPayloadFile, bytes, &facts);
            result != FileOk) {
            Inform(tr("The payload file \"%1\" could not be read: %2. Nothing was written.")
                       .arg(Quoted(QString::fromStdString(detail)),
                            QString::fromStdString(DescribeFileResult(result, facts))));
            return false;
        }
        record.bytes.assign(bytes.begin(), bytes.end());
    }
    return true;
}

void Form_CardMemory::RunAddNdefRecord()
{
    NdefRecordRequest record;
    if (!TypedNdefRecord(record))
        return;
    ndefRecords_.push_back(record);
    Text_NdefContent->clear();
    Text_NdefDetail->clear();
    Text_NdefMail->clear();
    Label_NdefMessage->setText(tr("The next Write NDEF writes %1, then the record typed.")
                                   .arg(NdefWhatText(ndefRecords_)));
    Label_NdefMessage->setVisible(true);
    AppendLog(tr("Add Record to NDEF Message: %1\r\n").arg(NdefWhatText({record})));
}

void Form_CardMemory::RunWriteNdef()
{
    std::vector<NdefRecordRequest> records = ndefRecords_;
    NdefRecordRequest typed;
    const bool anyTyped = !Text_NdefContent->text().isEmpty() || ndefRecords_.empty();
    if (anyTyped) {
        if (!TypedNdefRecord(typed))
            return;
        records.push_back(typed);
    }
    const std::optional<TagRead> card = ReadForWrite(tr("Write NDEF"));
    if (!card)
        return;
    const ComposedMessage message = ComposeNdefMessage(records);
    if (message.error != NdefComposeOk) {
        Inform(NdefComposeRefusalText(message));
        return;
    }
    const NdefPlan plan = PlanNdefWrite(card->memory, {message.bytes, true});
    if (plan.error != NdefPlanOk) {
        Inform(NdefRefusalText(plan, card->memory));
        return;
    }
    if (plan.pages.pages.empty()) {
        AppendLog(tr("  <- the card holds this record already\r\n"));
        Inform(tr("The card holds this record already: nothing to write."));
        return;
    }
    if (!plan.container.empty() && !Confirm(NdefContainerQuestion(plan))) {
        AppendLog(tr("  <- cancelled\r\n"));
        return;
    }
    if (!Confirm(
            NdefWriteQuestion(plan, records, NdefWhatText(records), card->memory, card->uid))) {
        AppendLog(tr("  <- cancelled\r\n"));
        return;
    }
    ndefRecords_.clear();
    Label_NdefMessage->setVisible(false);
    WritePlanned(plan.pages, card->uid, &plan);
}

void Form_CardMemory::RunLockNdef()
{
    const std::optional<TagRead> card = ReadForWrite(tr("Make NDEF Read-Only"));
    if (!card)
        return;
    const NdefLockPlan plan = PlanNdefLock(card->memory);
    if (plan.error != NdefLockOk) {
        Inform(NdefLockRefusalText(plan));
        return;
    }
    if (!Confirm(NdefLockQuestion(plan, card->uid))) {
        AppendLog(tr("  <- cancelled\r\n"));
        return;
    }
    WritePlanned(plan.pages, card->uid);
}

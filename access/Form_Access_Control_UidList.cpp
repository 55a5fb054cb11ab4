// The card UID list: adding the card on the reader, removing one or all
// cards, and writing the whole list back to the EEPROM.
#include "access/Form_Access_Control.h"

#include "link/ByteText.h"
#include "link/ReaderCommands.h"
#include "protocol/ReaderProtocol.h"
#include "readerconfig/CardEnrolment.h"
#include "readerconfig/CardListImport.h"
#include "readerconfig/ConfigTransfer.h"
#include "shell/MessageBoxes.h"
#include "shell/Workbench.h"
#include "shell/widgets/WaitCursor.h"
#include "tags/TagActivation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <algorithm>
#include <array>

namespace {
using ReaderProtocol::Command::ControlAccessConfig;

constexpr int AllCardsEntry = ConfigImage::SlotCount; // "All Cards", after "Card 1" .. "Card 10"
} // namespace

int Form_Access_Control::FirstFreeSlot() const
{
    for (int slot = 0; slot < ConfigImage::SlotCount; ++slot)
        if (Text_Access_Ctrl_UID[static_cast<std::size_t>(slot)]->text().isEmpty())
            return slot;
    return -1;
}

bool Form_Access_Control::RefuseIncompleteList()
{
    if (uidListIncomplete_)
        workbench_.Messages().Inform(
            this, MessageBoxes::ApplicationTitle(),
            tr("The card list could not be read completely. Press READ before changing it."));
    return uidListIncomplete_;
}

void Form_Access_Control::Command_AddCard2UIDList_Click()
{
    if (RefuseIncompleteList())
        return;
    MessageBoxes& messages = workbench_.Messages();
    const int slot = FirstFreeSlot();
    if (slot < 0) {
        messages.Inform(this, MessageBoxes::ApplicationTitle(), tr("Max number of Cards!"));
        return;
    }

    ReaderCommands& reader = workbench_.Reader();
    ActivatedTag card;
    if (ActivateTag(reader, card) != 0) {
        messages.Inform(this, tr("Info"), tr("Please present a card!"));
    } else {
        // The box shows what the slot then holds: a 7-byte UID behind the
        // cascade tag, as the slot table reads it back.
        const ByteBuffer content = SlotContentOf(card.uid);
        QLineEdit* box = Text_Access_Ctrl_UID[static_cast<std::size_t>(slot)];
        box->setText(box->text() + BytesToHex(content, static_cast<int>(content.size()), true));
        WriteUIDList();
    }
    reader.SendControlCommand(ControlAccessConfig);
}

void Form_Access_Control::Command_RemoveCard_Click()
{
    if (RefuseIncompleteList())
        return;
    // Text typed into the combo's edit field selects no entry.
    const int entry = Combo_RemoveCard->currentIndex();
    if (entry < 0 || Combo_RemoveCard->currentText() != Combo_RemoveCard->itemText(entry))
        return;

    if (entry == AllCardsEntry)
        ClearUIDTextBoxes();
    else
        Text_Access_Ctrl_UID[static_cast<std::size_t>(entry)]->clear();
    WriteUIDList();
}

// Writes all ten slots under the wait cursor. Stops at the first failed
// write; the boxes then stay as they are and the user is told, so a retry
// can follow.
bool Form_Access_Control::WriteUIDList()
{
    const bool written = [this] {
        WaitCursor wait;
        UidSlots uidSlots;
        for (int slot = 0; slot < ConfigImage::SlotCount; ++slot)
            uidSlots[static_cast<std::size_t>(slot)] =
                SlotOfBoxText(Text_Access_Ctrl_UID[static_cast<std::size_t>(slot)]->text());
        return WriteUidList(workbench_.Reader(), uidSlots,
                            [this](int percent) { ProgressBar_LPC_EE_RDWR->setValue(percent); });
    }();

    if (!written)
        workbench_.Messages().Inform(this, MessageBoxes::ApplicationTitle(),
                                     tr("Writing the UID list to the reader failed."));
    return written;
}

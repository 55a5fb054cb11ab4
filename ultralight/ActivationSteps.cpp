// The ISO/IEC 14443-3 Type A activation steps of the Ultralight window: one
// routine per kind of step, driven by one table of buttons.
#include "ultralight/Form_MifareUltraLight.h"

#include "link/ByteText.h"
#include "link/CardType.h"
#include "link/ReaderCommands.h"
#include "protocol/Iso14443.h"
#include "protocol/ReaderProtocol.h"

#include <QLineEdit>
#include <algorithm>

namespace Cmd = ReaderProtocol::Command;

std::span<const Form_MifareUltraLight::ActivationButton> Form_MifareUltraLight::ActivationButtons()
{
    using F = Form_MifareUltraLight;
    static constexpr ActivationButton table[] = {
        // button, frame, name, caption, routine, code, column, row
        {&F::Command_HFReset, &F::Frame_Activation, "Command_HFReset", QT_TR_NOOP("HF Reset"),
         [](F& f, std::uint8_t) { f.RunRfReset(); }, 0, 0, 0},
        {&F::Command_REQA, &F::Frame_Activation, "Command_REQA", QT_TR_NOOP("REQA"),
         [](F& f, std::uint8_t code) { f.RunRequest(code); }, Cmd::Reqa, 0, 1},
        {&F::Command_WUPA, &F::Frame_Activation, "Command_WUPA", QT_TR_NOOP("WUPA"),
         [](F& f, std::uint8_t code) { f.RunRequest(code); }, Cmd::Wupa, 1, 1},
        {&F::Command_Anticollision1, &F::Frame_Activation, "Command_Anticollision1",
         QT_TR_NOOP("Anticollision 1"), [](F& f, std::uint8_t code) { f.RunAnticollision(code); },
         Cmd::Anticollision1, 0, 2},
        {&F::Command_Select1, &F::Frame_Activation, "Command_Select1", QT_TR_NOOP("Select 1"),
         [](F& f, std::uint8_t code) { f.RunSelect(code); }, Cmd::Select1, 1, 2},
        {&F::Command_Anticollision2, &F::Frame_Activation, "Command_Anticollision2",
         QT_TR_NOOP("Anticollision 2"), [](F& f, std::uint8_t code) { f.RunAnticollision(code); },
         Cmd::Anticollision2, 0, 3},
        {&F::Command_Select2, &F::Frame_Activation, "Command_Select2", QT_TR_NOOP("Select 2"),
         [](F& f, std::uint8_t code) { f.RunSelect(code); }, Cmd::Select2, 1, 3},
        {&F::Command_Halt, &F::Frame_Activation, "Command_Halt", QT_TR_NOOP("Halt"),
         [](F& f, std::uint8_t) { f.RunHalt(); }, 0, 0, 4},
        {&F::Command_HFReset2, &F::Frame_CardActivation, "Command_HFReset2", QT_TR_NOOP("HF Reset"),
         [](F& f, std::uint8_t) { f.RunRfReset(); }, 0, 0, 0},
        {&F::Command_ActiveCard, &F::Frame_CardActivation, "Command_ActiveCard",
         QT_TR_NOOP("Activate Card"), [](F& f, std::uint8_t code) { f.RunActivation(code); },
         Cmd::ActivateReqa, 0, 1},
    };
    return table;
}

void Form_MifareUltraLight::RunRfReset()
{
    ClearCardFields();
    AppendLog(QStringLiteral("RF RESET\r\n"));
    if (const ReaderResult result = workbench_.Reader().ResetRf(); result != 0)
        LogReaderError(result);
}

void Form_MifareUltraLight::RunRequest(std::uint8_t code)
{
    ClearCardFields();
    AppendLog(code == Cmd::Reqa ? QStringLiteral("ATQA") : QStringLiteral("WUPA"));
    std::array<std::uint8_t, 2> atqa{};
    if (const ReaderResult result = workbench_.Reader().RequestCard(code, atqa); result != 0) {
        LogReaderError(result);
        SavedAtqa = {};
        return;
    }
    const QString hex = BytesToHex(atqa, 2, true);
    AppendLog(QStringLiteral("  <- ATQA: ") + hex + QStringLiteral("\r\n"));
    SavedAtqa = atqa;
    Text_Card_ATQA->setText(hex);
}

void Form_MifareUltraLight::RunAnticollision(std::uint8_t code)
{
    AppendLog(code == Cmd::Anticollision1 ? QStringLiteral("Anticollision 1")
                                          : QStringLiteral("Anticollision 2"));
    std::array<std::uint8_t, 4> uidPart{};
    if (const ReaderResult result = workbench_.Reader().Anticollision(code, uidPart); result != 0) {
        ClearCardFields();
        LogReaderError(result);
        return;
    }
    const QString hex = BytesToHex(uidPart, 4, true);
    AppendLog(QStringLiteral("  <- UID: ") + hex + QStringLiteral("\r\n"));
    Text_Card_UID->setText(Text_Card_UID->text() + QLatin1Char(' ') + hex);
    SavedUidPart = uidPart;
}

void Form_MifareUltraLight::RunSelect(std::uint8_t code)
{
    AppendLog(code == Cmd::Select1 ? QStringLiteral("SELECT 1") : QStringLiteral("SELECT 2"));
    std::uint8_t sak = 0;
    if (const ReaderResult result = workbench_.Reader().SelectCard(code, SavedUidPart, sak);
        result != 0) {
        ClearCardFields();
        LogReaderError(result);
        return;
    }
    const QString hex = BytesToHex(ByteView(&sak, 1), 1, true);
    AppendLog(QStringLiteral("  <- SAK: ") + hex + QStringLiteral("\r\n"));
    Text_Card_SAK->setText(hex);
    const bool complete = (sak & Iso14443::CascadeBit) == 0;
    Text_Card_Type->setText(complete ? CardTypeName(SavedAtqa, sak) : tr("UID is not complete"));
}

void Form_MifareUltraLight::RunHalt()
{
    AppendLog(QStringLiteral("HALT"));
    if (const ReaderResult result = workbench_.Reader().HaltCard(); result != 0) {
        ClearCardFields();
        LogReaderError(result);
        return;
    }
    AppendLog(QStringLiteral("  <- OK: \r\n"));
}

void Form_MifareUltraLight::RunActivation(std::uint8_t code)
{
    ClearCardFields();
    AppendLog(tr("Activate Card (REQA-AC-SEL)"));
    std::array<std::uint8_t, 2> atqa{};
    std::array<std::uint8_t, ReaderProtocol::ActivateAnswer::UidField> uid{};
    std::uint8_t uidLength = 0;
    std::uint8_t sak = 0;
    if (const ReaderResult result =
            workbench_.Reader().ActivateCard(code, atqa, uid, uidLength, sak);
        result != 0) {
        LogReaderError(result);
        return;
    }
    // The answer carries 8 UID bytes; a longer length shows those 8.
    const int validBytes = std::min<int>(uidLength, static_cast<int>(uid.size()));
    const QString hex = BytesToHex(uid, validBytes, true);
    AppendLog(tr("  <- Card with UID: ") + hex + tr(" activated\r\n"));
    Text_Card_UID->setText(Text_Card_UID->text() + QLatin1Char(' ') + hex);
    Text_Card_ATQA->setText(BytesToHex(atqa, 2, true));
    Text_Card_SAK->setText(QString::number(sak));
    Text_Card_Type->setText(CardTypeName(atqa, sak));
}

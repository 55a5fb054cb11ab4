// "Ultra Light Read (16 Byte)": read four pages from the chosen one, or all
// sixteen in four reads.
#include "ultralight/Form_MifareUltraLight.h"

#include "link/ByteText.h"
#include "link/ReaderCommands.h"
#include "ultralight/UltralightText.h"

#include <QComboBox>

void Form_MifareUltraLight::OnReadClicked()
{
    // Typed text that names no page sends nothing and logs nothing.
    if (const std::optional<int> page = PageFromListText(Combo_MF_UL_Page_Read->currentText()))
        RunPageRead(*page);
}

void Form_MifareUltraLight::OnReadAllClicked()
{
    AppendLog(QStringLiteral("\r\n"));
    for (int page : {0, 4, 8, 12})
        RunPageRead(page); // a failed read does not stop the others
}

void Form_MifareUltraLight::RunPageRead(int page)
{
    if (page < 0 || page >= UltralightPageCount)
        return;
    AppendLog(PageReadCaption(page));
    std::array<std::uint8_t, 16> data{};
    if (const ReaderResult result =
            workbench_.Reader().ReadPages(static_cast<std::uint8_t>(page), data);
        result != 0) {
        LogReaderError(result);
        return;
    }
    AppendLog(tr("  <- Data: ") + BytesToHex(data, 16, true) + QStringLiteral("   ")
              + BytesToAscii(data, 16, false) + QStringLiteral("\r\n"));
}

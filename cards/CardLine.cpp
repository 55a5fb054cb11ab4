#include "cards/CardLine.h"

#include "link/ByteText.h"
#include "link/CardType.h"

#include <algorithm>

int ShownUidLength(std::uint8_t reportedLength)
{
    return std::min<int>(reportedLength, ReaderProtocol::ActivateAnswer::UidField);
}

QString CardLine(ByteView atqa, std::uint8_t sak, ByteView uid, std::uint8_t uidLength)
{
    const int shown = std::min<int>(ShownUidLength(uidLength), static_cast<int>(uid.size()));
    return CardTypeName(atqa, sak) + QStringLiteral("      UID: ") + BytesToHex(uid, shown, true)
           + QStringLiteral("\r\n");
}

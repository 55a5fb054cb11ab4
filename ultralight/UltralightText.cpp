#include "ultralight/UltralightText.h"

#include "link/ByteText.h"
#include "protocol/BoardStatus.h"

#include <QCoreApplication>

QString ReaderErrorLine(ReaderResult result)
{
    QString suffix;
    switch (result) {
    case LinkError:
        suffix = QCoreApplication::translate("Form_MifareUltraLight", " USB Communication");
        break;
    case FrameError:
        suffix = QCoreApplication::translate("Form_MifareUltraLight", " Incorrect Serial Frame");
        break;
    case BoardStatus::NoCard:
    case BoardStatus::NoCardInState:
        suffix = QCoreApplication::translate("Form_MifareUltraLight", " No Card present");
        break;
    default:
        break;
    }
    return QCoreApplication::translate("Form_MifareUltraLight", "  <- Error: 0x")
           + QString::number(result, 16).toUpper() + suffix + QStringLiteral("\r\n");
}

QStringList PageListEntries()
{
    QStringList list{QCoreApplication::translate("Form_MifareUltraLight", "Page 0 (Serial Number)"),
                     QCoreApplication::translate("Form_MifareUltraLight", "Page 1 (Serial Number)"),
                     QCoreApplication::translate("Form_MifareUltraLight", "Page 2 (Internal/Lock)"),
                     QCoreApplication::translate("Form_MifareUltraLight", "Page 3 (OTP)")};
    for (int page = 4; page < UltralightPageCount; ++page)
        list.append(
            QCoreApplication::translate("Form_MifareUltraLight", "Page %1 (Data)").arg(page));
    return list;
}

std::optional<int> PageFromListText(const QString& text)
{
    const QString wanted = text.trimmed();
    const QStringList entries = PageListEntries();
    for (int page = 0; page < entries.size(); ++page) {
        if (entries.at(page).compare(wanted, Qt::CaseInsensitive) == 0)
            return page;
    }
    bool isNumber = false;
    const int page = wanted.toInt(&isNumber, 10);
    if (isNumber && page >= 0 && page < UltralightPageCount)
        return page;
    return std::nullopt;
}

QString PageReadCaption(int page)
{
    // Past page 15 the card wraps to page 0; these captions say so.
    switch (page) {
    case 13:
        return QCoreApplication::translate("Form_MifareUltraLight", "Read Page 13 to 15; 0  ");
    case 14:
        return QCoreApplication::translate("Form_MifareUltraLight", "Read Page 14, 15; 0, 1 ");
    case 15:
        return QCoreApplication::translate("Form_MifareUltraLight", "Read Page 15, 0 to 2   ");
    default:
        break;
    }
    // Pages 0 to 12: padded with spaces so that every caption is 23 long.
    constexpr int captionWidth = 23;
    return QCoreApplication::translate("Form_MifareUltraLight", "Read Page %1 to %2")
        .arg(page)
        .arg(page + 3)
        .leftJustified(captionWidth);
}

namespace {
bool IsHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}
} // namespace

std::optional<std::uint8_t> HexBoxByte(const QString& text)
{
    if (text.size() > 2)
        return std::nullopt;
    for (QChar c : text) {
        if (!IsHexDigit(c))
            return std::nullopt;
    }
    return static_cast<std::uint8_t>(HexPairToByte(text));
}

QChar AsciiBoxChar(const QString& hexBoxText)
{
    const std::optional<std::uint8_t> byte = HexBoxByte(hexBoxText);
    if (byte && *byte >= 0x21 && *byte <= 0x7F)
        return QChar(*byte);
    return QLatin1Char(' ');
}

QString HexBoxTextFor(QChar c)
{
    const int code = c.unicode() <= 0xFF ? c.unicode() : '?';
    return QString::number(code, 16).toUpper();
}

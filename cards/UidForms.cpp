#include "cards/UidForms.h"

#include "link/ByteText.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {
// Decimal digits of the number the bytes make, by long division.
QString DecimalOf(ByteView bytes)
{
    std::vector<std::uint8_t> number(bytes.begin(), bytes.end());
    QString digits;
    while (std::any_of(number.begin(), number.end(), [](std::uint8_t b) { return b != 0; })) {
        unsigned remainder = 0;
        for (std::uint8_t& byte : number) {
            const unsigned value = remainder * 256 + byte;
            byte = static_cast<std::uint8_t>(value / 10);
            remainder = value % 10;
        }
        digits.prepend(QChar(u'0' + remainder));
    }
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

// The number in as many digits as the largest number of that many bytes has.
QString ZeroFilledDecimalOf(ByteView bytes)
{
    const std::vector<std::uint8_t> largest(bytes.size(), 0xFF);
    return DecimalOf(bytes).rightJustified(static_cast<int>(DecimalOf(largest).size()),
                                           QLatin1Char('0'));
}

ByteBuffer Reversed(ByteView uid)
{
    return ByteBuffer(uid.rbegin(), uid.rend());
}

QString HexOf(ByteView bytes, bool spaced)
{
    const QString hex = BytesToHex(bytes, static_cast<int>(bytes.size()), spaced);
    return spaced ? hex.trimmed() : hex;
}

int OnesIn(std::uint64_t bits)
{
    int ones = 0;
    for (; bits != 0; bits &= bits - 1)
        ++ones;
    return ones;
}

QString FacilityCard(const std::optional<WiegandFrame>& frame)
{
    if (!frame)
        return {};
    const int facilityDigits = frame->dataBits == 24 ? 3 : 5;
    return QString::number(frame->facility).rightJustified(facilityDigits, QLatin1Char('0'))
           + QLatin1Char(',') + QString::number(frame->card).rightJustified(5, QLatin1Char('0'));
}

QString FrameDigits(const std::optional<WiegandFrame>& frame)
{
    if (!frame)
        return {};
    return QString::number(frame->bits, 2).rightJustified(frame->dataBits + 2, QLatin1Char('0'));
}
} // namespace

std::optional<WiegandFrame> WiegandOf(ByteView uid, int frameBits)
{
    if (uid.size() != 4 || (frameBits != 26 && frameBits != 34))
        return std::nullopt;
    WiegandFrame frame;
    frame.dataBits = frameBits - 2;
    std::uint32_t data = 0;
    for (std::size_t i = uid.size() - static_cast<std::size_t>(frame.dataBits / 8); i < uid.size();
         ++i)
        data = data << 8 | uid[i];
    const int half = frame.dataBits / 2;
    frame.card = data & 0xFFFF;
    frame.facility = data >> 16;
    const std::uint32_t firstHalf = data >> half;
    const std::uint32_t secondHalf = data & ((1u << half) - 1);
    const std::uint64_t evenParity = OnesIn(firstHalf) % 2 == 1 ? 1 : 0;
    const std::uint64_t oddParity = OnesIn(secondHalf) % 2 == 0 ? 1 : 0;
    frame.bits = evenParity << (frame.dataBits + 1) | std::uint64_t{data} << 1 | oddParity;
    return frame;
}

namespace {
// The English caption, marked for translation in the context "UidForms".
const char* EnglishFormName(UidForm form)
{
    switch (form) {
    case UidForm::SpacedHex:
        return QT_TRANSLATE_NOOP("UidForms", "Hex with Spaces");
    case UidForm::PlainHex:
        return QT_TRANSLATE_NOOP("UidForms", "Hex without Spaces");
    case UidForm::Decimal:
        return QT_TRANSLATE_NOOP("UidForms", "Decimal");
    case UidForm::ReversedHex:
        return QT_TRANSLATE_NOOP("UidForms", "Reversed Hex");
    case UidForm::ReversedDecimal:
        return QT_TRANSLATE_NOOP("UidForms", "Reversed Decimal");
    case UidForm::Decimal10:
        return QT_TRANSLATE_NOOP("UidForms", "10-Digit Decimal");
    case UidForm::Hex8Decimal10:
        return QT_TRANSLATE_NOOP("UidForms", "8H10D");
    case UidForm::Wiegand26:
        return QT_TRANSLATE_NOOP("UidForms", "Wiegand 26-Bit Facility and Card");
    case UidForm::Wiegand26Bits:
        return QT_TRANSLATE_NOOP("UidForms", "Wiegand 26-Bit Frame");
    case UidForm::Wiegand34:
        return QT_TRANSLATE_NOOP("UidForms", "Wiegand 34-Bit Facility and Card");
    case UidForm::Wiegand34Bits:
        return QT_TRANSLATE_NOOP("UidForms", "Wiegand 34-Bit Frame");
    }
    return "";
}
} // namespace

QString UidFormName(UidForm form)
{
    return QString::fromLatin1(EnglishFormName(form));
}

QString UidFormCaption(UidForm form)
{
    return QCoreApplication::translate("UidForms", EnglishFormName(form));
}

QString UidText(ByteView uid, UidForm form)
{
    const std::size_t four = std::min<std::size_t>(uid.size(), 4);
    switch (form) {
    case UidForm::SpacedHex:
        return HexOf(uid, true);
    case UidForm::PlainHex:
        return HexOf(uid, false);
    case UidForm::Decimal:
        return DecimalOf(uid);
    case UidForm::ReversedHex:
        return HexOf(Reversed(uid), false);
    case UidForm::ReversedDecimal:
        return ZeroFilledDecimalOf(Reversed(uid));
    case UidForm::Decimal10:
        return DecimalOf(uid.first(four)).rightJustified(10, QLatin1Char('0'));
    case UidForm::Hex8Decimal10:
        return DecimalOf(uid.last(four)).rightJustified(10, QLatin1Char('0'));
    case UidForm::Wiegand26:
        return FacilityCard(WiegandOf(uid, 26));
    case UidForm::Wiegand26Bits:
        return FrameDigits(WiegandOf(uid, 26));
    case UidForm::Wiegand34:
        return FacilityCard(WiegandOf(uid, 34));
    case UidForm::Wiegand34Bits:
        return FrameDigits(WiegandOf(uid, 34));
    }
    return {};
}

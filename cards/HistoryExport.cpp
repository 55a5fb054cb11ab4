#include "cards/HistoryExport.h"

#include "link/ByteText.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace {
QString CsvField(const QString& text)
{
    const bool quoted = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"'))
                        || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!quoted)
        return text;
    QString doubled = text;
    doubled.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// With the offset from UTC, so a reader of the file knows the zone.
QString IsoTime(const QDateTime& time)
{
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// Decimal digits of the big-endian number the bytes make, by long division.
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
} // namespace

QString CsvRow(const QStringList& fields)
{
    QStringList row;
    for (const QString& field : fields)
        row << CsvField(field);
    return row.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QByteArray HistoryCsv(const CardHistory& history)
{
    QString csv =
        CsvRow({QStringLiteral("UID"), QStringLiteral("Card type"), QStringLiteral("First seen"),
                QStringLiteral("Last seen"), QStringLiteral("Times seen")});
    for (const CardHistory::Entry& entry : history.Entries())
        csv += CsvRow({UidText(entry.uid.View(), UidForm::SpacedHex), entry.typeName,
                       IsoTime(entry.firstSeen), IsoTime(entry.lastSeen),
                       QString::number(entry.timesSeen)});
    return csv.toUtf8();
}

QString UidText(ByteView uid, UidForm form)
{
    const int count = static_cast<int>(uid.size());
    switch (form) {
    case UidForm::SpacedHex:
        return BytesToHex(uid, count, true).trimmed();
    case UidForm::PlainHex:
        return BytesToHex(uid, count, false);
    case UidForm::Decimal:
        return DecimalOf(uid);
    }
    return {};
}

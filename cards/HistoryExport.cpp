#include "cards/HistoryExport.h"

#include <QStringList>
#include <span>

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
    // The UID's other forms follow the five columns, in the forms' order.
    const auto otherForms = std::span(AllUidForms).subspan(1);
    QStringList header{QStringLiteral("UID"), QStringLiteral("Card type"),
                       QStringLiteral("First seen"), QStringLiteral("Last seen"),
                       QStringLiteral("Times seen")};
    for (UidForm form : otherForms)
        header << UidFormName(form);
    QString csv = CsvRow(header);
    for (const CardHistory::Entry& entry : history.Entries()) {
        QStringList row{UidText(entry.uid.View(), UidForm::SpacedHex), entry.typeName,
                        IsoTime(entry.firstSeen), IsoTime(entry.lastSeen),
                        QString::number(entry.timesSeen)};
        for (UidForm form : otherForms)
            row << UidText(entry.uid.View(), form);
        csv += CsvRow(row);
    }
    return csv.toUtf8();
}

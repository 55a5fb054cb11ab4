#pragma once

#include "cards/CardHistory.h"
#include "protocol/ByteBuffer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The history as CSV: a header row, then one row per entry; fields quoted
// when they hold a comma, a quote or a line end (quotes doubled), CR LF after
// every row, times in ISO 8601 with milliseconds.
QByteArray HistoryCsv(const CardHistory& history);

// One CSV row of the fields, quoted as above, with its CR LF.
QString CsvRow(const QStringList& fields);

// The forms "Copy UID" offers.
enum class UidForm { SpacedHex, PlainHex, Decimal };

// Spaced hex as the list shows it ("1A 2B 3C"), hex without spaces
// ("1A2B3C"), or the bytes in the order sent read as one big-endian number.
QString UidText(ByteView uid, UidForm form);

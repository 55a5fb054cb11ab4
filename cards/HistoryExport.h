#pragma once

#include "cards/CardHistory.h"
#include "cards/UidForms.h"
#include "protocol/ByteBuffer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The history as CSV: a header row, then one row per entry; fields quoted
// when they hold a comma, a quote or a line end (quotes doubled), CR LF after
// every row, times in ISO 8601 with milliseconds. Columns: UID (spaced hex),
// card type, first seen, last seen, times seen, then the UID in each of its
// other forms (cards/UidForms.h), empty where a form does not apply.
QByteArray HistoryCsv(const CardHistory& history);

// One CSV row of the fields, quoted as above, with its CR LF.
QString CsvRow(const QStringList& fields);

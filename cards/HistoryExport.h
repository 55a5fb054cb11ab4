#pragma once

#include "cards/CardHistory.h"
#include "cards/UidForms.h"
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

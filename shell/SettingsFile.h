#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

class QIODevice;

// "Orvanta.ini": six check marks, one per line, each written as a space, the
// digit 1 or 0, a space and CR LF (30 bytes in all). The main window applies
// and collects the marks; this file only reads and writes the fields.
namespace SettingsFile {

inline constexpr int FieldCount = 6;
using Marks = std::array<bool, FieldCount>;

inline QString FileName() { return QStringLiteral("Orvanta.ini"); }

// Reads up to FieldCount fields. A field ends at a comma, a line end (CR, LF
// or CR LF) or the end of the file; blanks around it do not count. Each
// element says whether the field is exactly "0". Fewer elements than asked
// for means the file ended (or failed) before the next field.
std::vector<bool> ReadFields(QIODevice& file, int maxFields = FieldCount);

// The file as the program writes it.
QByteArray Format(const Marks& marks);

// Writes a temporary file beside path and renames it over path, so the file
// is always either the old one or the new one. False when anything failed;
// the old file then stays as it was. An existing file that this process may
// not write is left alone (false), as an in-place rewrite would fail on it.
bool WriteReplacing(const QString& path, const QByteArray& bytes);

} // namespace SettingsFile

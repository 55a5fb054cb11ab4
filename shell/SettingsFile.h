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

inline QString FileName()
{
    return QStringLiteral("Orvanta.ini");
}

// Reads up to FieldCount fields. A field ends at a comma, a line end (CR, LF
// or CR LF) or the end of the file; blanks around it do not count. Each
// element says whether the field is exactly "0". Fewer elements than asked
// for means the file ended (or failed) before the next field.
std::vector<bool> ReadFields(QIODevice& file, int maxFields = FieldCount);

// The file as the program writes it.
QByteArray Format(const Marks& marks);

// The fields of the file at path, as ReadFields gives them. Only a regular
// file (or a symbolic link to one) is read; anything else, a FIFO, a device,
// a socket or a directory, is not even opened and gives no fields, as a
// missing file does. Nothing here waits for a writer or reads without end.
std::vector<bool> ReadFile(const QString& path);

// Writes bytes as the whole file at path, through a symbolic link to where
// it points. Only a regular file is written, or a new one created; anything
// else is left alone (false). The new text goes to a temporary file beside
// the old one and is renamed over it, so the file is always either the old
// one or the new one, when the old file is this user's, has no other link
// and stands in a folder this user may write; any other file is rewritten in
// place, which keeps its owner, its links and its folder as they are. False
// when anything failed. A file that this process may not write stays as it
// is.
bool WriteReplacing(const QString& path, const QByteArray& bytes);

} // namespace SettingsFile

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

// The fields of the file at path, as ReadFields gives them, read through
// the file layer (files/UserFile.h) from the first 64 KiB of the file: only
// a regular file (or a symbolic link of this user's or root's to one) is
// read; anything else, a FIFO, a device, a socket or a directory, is not even
// opened and gives no fields, as a missing file does. Nothing here waits for
// a writer or reads without end.
std::vector<bool> ReadFile(const QString& path);

// Saves bytes as the whole file at path through the file layer: a regular
// file of this user's with one name in a folder this user may write is
// replaced through a new file and a rename (always either the old file or
// the new one); any other regular file is rewritten in place, keeping its
// owner, links and folder as they are; a symbolic link is written through
// to where it points, and followed only when it is this user's or root's;
// anything else is left alone. False when anything failed or was refused.
bool WriteReplacing(const QString& path, const QByteArray& bytes);

} // namespace SettingsFile

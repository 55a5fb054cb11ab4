// Each layout's reader and writer, behind ParseDump and DumpBytes. A reader
// gets the whole file; it sets format and layout and either memory (whole
// pages, at most DumpMaxPages) or error and why. A writer gets memory that
// DumpMemoryProblem found fit for its layout.
#pragma once

#include "dumps/DumpFile.h"

#include <QByteArray>

// Raw pages: any number of whole pages.
LoadedDump ReadRawDump(const QByteArray& bytes);
QByteArray WriteRawDump(const TagMemory& memory);

// Proxmark3 JSON. bytes without a byte-order mark.
LoadedDump ReadPm3JsonDump(const QByteArray& bytes);
QByteArray WritePm3JsonDump(const TagMemory& memory, const DumpFacts& facts);

// Proxmark3 binary: a header before the pages, or none. Empty when the check
// bytes of pages 0-2 fit after no header, nor a 48-byte, nor a 56-byte one.
enum class Pm3Header { None = 0, Old = 48, Current = 56 };
std::vector<Pm3Header> Pm3HeadersFitting(const QByteArray& bytes);
LoadedDump ReadPm3BinaryDump(const QByteArray& bytes, Pm3Header header);
QByteArray WritePm3BinaryDump(const TagMemory& memory, const DumpFacts& facts);

// Flipper NFC. bytes without a byte-order mark.
LoadedDump ReadFlipperDump(const QByteArray& bytes);
QByteArray WriteFlipperDump(const TagMemory& memory, const DumpFacts& facts);

// Helpers the layouts share.
LoadedDump FailedDump(DumpFormat format, int error, const QString& why);
// The 7-byte UID of pages 0-1: SN0-SN2 of page 0 (byte 3 is BCC0), page 1.
std::vector<std::uint8_t> UidOfPages(const TagMemory& memory);
// Why a file's UID field contradicts pages 0-1, which hold the 7-byte UID
// as ISO/IEC 14443-3 cascades it (SN0-SN2 and BCC0 in page 0, SN3-SN6 in
// page 1; the Ultralight and NTAG datasheets' UID layout); empty when it
// agrees, or when the file has no such field.
QString UidFieldProblem(const std::vector<std::uint8_t>& field, const TagMemory& memory);
// Why a GET_VERSION answer kept in the file names a kind of fewer pages than
// the file holds; empty when they fit (a part of the tag included) or it
// names no kind known.
QString VersionPagesProblem(const std::vector<std::uint8_t>& version, int pages);
// Whether the check bytes of pages 0-2 fit, so that a loader finds where the
// pages of a binary dump start.
bool Pm3BinaryCanFindPages(const TagMemory& memory);
// Text of the file as a message quotes it: at most 40 characters, control
// and format characters escaped.
QString ShownValue(const QString& text);

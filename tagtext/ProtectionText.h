// How the tag shown guards its pages, in words: "Password protection from
// page 0x10, writes only", "Password protection: not protected (AUTH0 FF)",
// "ACCESS 80: PROT set, CFGLCK clear, NFC counter off, AUTHLIM 0 (no limit)",
// "3DES authentication from page 0x2A, reads and writes". Empty for a kind
// without protection.
#pragma once

#include "tags/TagSummary.h"

#include <QStringList>

QStringList ProtectionNotes(const TagProtection& protection);

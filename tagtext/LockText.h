// The lock map of the memory shown, in words: one line a group of lock bytes,
// e.g. "Static lock 0F 00: pages 3-7 locked; block-locked: OTP, 4-9",
// "Dynamic lock 01 00 00: pages 16-17 locked", "OTP bits: 00 00 00 01 (1 of
// 32 set)", "CFGLCK set (ACCESS 40): pages 41-42 locked".
#pragma once

#include "tags/LockMap.h"

#include <QStringList>

QStringList LockNotes(const LockMap& map);

// A page's role ("user data", "capability container") in the user's language.
QString PageRoleText(PageRole role);

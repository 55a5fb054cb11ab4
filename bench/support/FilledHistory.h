#pragma once

#include "cards/CardHistory.h"

// A history of count cards that came and went one after another (4-byte
// 1K UIDs 20 nn nn nn, numbered upwards), none of them in the field now.
CardHistory FilledHistory(int count);

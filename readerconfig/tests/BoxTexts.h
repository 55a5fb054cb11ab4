// The Access Control window's ten UID boxes as the tests give them: the
// texts of the first boxes, the rest empty.
#pragma once

#include "readerconfig/CardListFile.h"

#include <initializer_list>

inline SlotTexts Boxes(std::initializer_list<const char*> texts)
{
    SlotTexts boxes;
    std::size_t slot = 0;
    for (const char* text : texts)
        boxes[slot++] = QLatin1String(text);
    return boxes;
}

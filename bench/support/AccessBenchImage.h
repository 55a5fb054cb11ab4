#pragma once

#include "sim/BoardEeprom.h"

class Form_Access_Control;

// A configuration image with every kind of UID slot and display line, so a
// read of it does the work of a real configuration; the mode flag is set.
void FillAccessBenchImage(sim::BoardEeprom& eeprom);

// True when the window's last READ ran to the end over that image: the
// progress bar full and the 8-byte UID of slot 2 shown whole.
bool ShowsAccessBenchImage(const Form_Access_Control& window);

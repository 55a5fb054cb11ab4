#pragma once

#include <string>

// A pseudo-terminal's number is free again the moment its last descriptor is
// closed, and the next one opened gets it; but a program that had the old one
// open as a serial port removes its lock file (QSerialPort's "LCK..pts_N" in
// /var/lock) only after closing it. A test that is given that number then
// finds the name locked by a live process, and its open fails. This waits,
// up to timeoutMs, until no lock file of a live process stands for the name
// at path; true when none does (a lock of a process that is gone is stale:
// the open removes it).
bool WaitUntilPortUnlocked(const std::string& path, int timeoutMs = 30000);

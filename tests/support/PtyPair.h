#pragma once

#include "protocol/ByteBuffer.h"

#include <string>

// A pseudo-terminal for tests: the test plays the board on the master side,
// the code under test opens SlavePath() like a serial port.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool Ok() const { return master_ >= 0; }
    const std::string& SlavePath() const { return slavePath_; }
    int MasterFd() const { return master_; }

    // Reads up to max bytes from the master side, waiting at most timeoutMs
    // for the first byte and then for count bytes in all.
    ByteBuffer ReadMaster(std::size_t count, int timeoutMs);
    bool WriteMaster(const ByteBuffer& bytes);
    // Closes the board side, as a pulled cable does.
    void CloseMaster();

private:
    int master_ = -1;
    int slaveKeepAlive_ = -1;
    std::string slavePath_;
};

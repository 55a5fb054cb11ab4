#pragma once

#include "tests/support/PtyPair.h"

#include <atomic>
#include <functional>
#include <thread>

// A board played on the master side of a pseudo-terminal by a thread: each
// request (its header, and the payload the header announces) is answered
// with what answer returns for it; an empty answer sends nothing.
class PtyBoard {
public:
    using Answer = std::function<ByteBuffer(const ByteBuffer& request)>;

    PtyBoard(PtyPair& pty, Answer answer)
        : pty_(pty), answer_(std::move(answer)), thread_([this] { Run(); })
    {
    }
    ~PtyBoard()
    {
        stop_ = true;
        thread_.join();
    }
    PtyBoard(const PtyBoard&) = delete;
    PtyBoard& operator=(const PtyBoard&) = delete;

private:
    void Run()
    {
        while (!stop_) {
            ByteBuffer request = pty_.ReadMaster(3, 20);
            if (request.size() < 3 || request[0] != 0xA5)
                continue;
            if (request[2] > 0) {
                const ByteBuffer payload = pty_.ReadMaster(request[2], 100);
                request.insert(request.end(), payload.begin(), payload.end());
            }
            if (const ByteBuffer answer = answer_(request); !answer.empty())
                pty_.WriteMaster(answer);
        }
    }

    PtyPair& pty_;
    Answer answer_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

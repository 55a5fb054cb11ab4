#pragma once

#include "protocol/ByteBuffer.h"
#include "sim/ReaderBoard.h"
#include "tests/support/ScriptedDevice.h"

#include <optional>

// The simulated board behind the scripted device: every request goes to the
// board, its answer comes back through the scripted device (which records
// every call and never sleeps). The next answer can be garbled.

// The ways a misbehaving reader spoils an answer frame.
enum class Garble { WrongSync, WrongLength, Truncated, TrailingBytes, UnaskedBefore, Silence };

inline ByteBuffer Apply(Garble garble, ByteBuffer answer)
{
    switch (garble) {
    case Garble::WrongSync:
        answer[0] = 0x5A;
        break;
    case Garble::WrongLength:
        answer[2] = static_cast<std::uint8_t>(answer[2] + 1);
        break;
    case Garble::Truncated:
        answer.pop_back();
        break;
    case Garble::TrailingBytes:
        answer.insert(answer.end(), {0x0D, 0x0A});
        break;
    case Garble::UnaskedBefore:
        answer.insert(answer.begin(), {0x48, 0x69});
        break;
    case Garble::Silence:
        answer.clear();
        break;
    }
    return answer;
}

class MisbehavingBoard {
public:
    explicit MisbehavingBoard(ScriptedDevice& device)
    {
        device.SetResponder([this](const ByteBuffer& request) {
            board.Receive(request);
            const sim::Bytes out = board.TakeOutput();
            if (silentAfter_ && (*silentAfter_)-- <= 0)
                return ByteBuffer{};
            ByteBuffer answer(out.begin(), out.end());
            if (next_) {
                answer = Apply(*next_, std::move(answer));
                next_.reset();
            }
            return answer;
        });
    }
    void GarbleNextAnswer(Garble garble) { next_ = garble; }
    // The board still hears requests but answers none after the next n: a
    // hung firmware with the cable in.
    void FallSilentAfter(int n) { silentAfter_ = n; }

    sim::ReaderBoard board;

private:
    std::optional<Garble> next_;
    std::optional<int> silentAfter_;
};

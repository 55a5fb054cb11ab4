// A Type 2 tag of a chosen kind on the in-process simulated board, with the
// link open: the reader sequences and the window run over it.
#pragma once

#include "sim/SimDevice.h"
#include "tests/support/FakeWorkbench.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

inline const sim::Bytes FirstUid{0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6};
inline const sim::Bytes SecondUid{0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66};

class CardOverSim {
public:
    CardOverSim() { EXPECT_TRUE(workbench.OpenLink()); }

    sim::UltralightMemory& Place(sim::CardKind kind, const sim::Bytes& uid = FirstUid)
    {
        EXPECT_EQ(device.Board().PlaceCard(sim::MakeCard(kind, uid)), sim::PlaceResult::Placed);
        return Memory(uid);
    }
    sim::UltralightMemory& Memory(const sim::Bytes& uid = FirstUid)
    {
        return *device.Board().FindCard(uid)->Ultralight();
    }
    void Remove(const sim::Bytes& uid = FirstUid) { device.Board().RemoveCard(uid); }

    // The card's pages as a READ gives them (password and PACK pages as zeros).
    static std::vector<std::uint8_t> Readable(const sim::UltralightMemory& memory)
    {
        std::vector<std::uint8_t> bytes;
        for (int page = 0; page < memory.ReadablePages(); ++page) {
            std::array<std::uint8_t, 16> out{};
            EXPECT_EQ(memory.Read(page, out), sim::UltralightMemory::Result::Ok);
            bytes.insert(bytes.end(), out.begin(), out.begin() + 4);
        }
        return bytes;
    }

    SimDevice device{SimDevice::Options{SimDevice::Clock::Virtual, false, 0}};
    FakeWorkbench workbench{device};
};

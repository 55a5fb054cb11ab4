#pragma once

#include "protocol/ByteBuffer.h"
#include "protocol/ConfigImage.h"
#include "protocol/ReaderProtocol.h"
#include "tests/support/ScriptedDevice.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

// A reader board for the window tests, as a responder on a ScriptedDevice:
// a 512-byte EEPROM behind 0xF6/0xF5, one optional card for the activation,
// and every control code acknowledged. Chosen EEPROM reads or writes can be
// made to fail with a reader status. Every request is kept in order.
class EepromBoard {
public:
    static constexpr std::uint8_t FailStatus = 0x02;

    struct Request {
        std::uint8_t command;
        int address;        // 0xF6 / 0xF5 only, else -1
        std::uint8_t value; // 0xF5 only
    };

    explicit EepromBoard(ScriptedDevice& device)
    {
        eeprom.fill(0xFF);
        device.SetResponder([this](const ByteBuffer& request) { return Answer(request); });
    }

    std::array<std::uint8_t, 512> eeprom{};
    // UID of the card on the reader (its length byte is uid.size() unless
    // reportedLength is set); none when empty.
    ByteBuffer cardUid;
    std::optional<std::uint8_t> reportedLength;
    std::set<int> failingReads;        // EEPROM addresses
    std::set<int> failingReadOrdinals; // n-th EEPROM read from now, 0-based
    std::set<int> failingWrites;       // EEPROM addresses
    std::uint8_t controlStatus = 0x00; // answer status to the control codes
    std::vector<Request> requests;
    // Called with every request before it is answered.
    std::function<void(const Request&)> onRequest;

    void Put(int address, const ByteBuffer& bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            eeprom[static_cast<std::size_t>(address) + i] = bytes[i];
    }
    ByteBuffer Get(int address, int count) const
    {
        return ByteBuffer(eeprom.begin() + address, eeprom.begin() + address + count);
    }
    // Forgets the requests so far; read ordinals count from here.
    void ClearRequests()
    {
        requests.clear();
        readOrdinal_ = 0;
    }
    // Every line, slot and flag back to the erased state.
    void Erase() { eeprom.fill(0xFF); }

    std::vector<std::uint8_t> Commands() const
    {
        std::vector<std::uint8_t> out;
        for (const Request& r : requests)
            out.push_back(r.command);
        return out;
    }
    std::vector<int> AddressesOf(std::uint8_t command) const
    {
        std::vector<int> out;
        for (const Request& r : requests)
            if (r.command == command)
                out.push_back(r.address);
        return out;
    }
    int Count(std::uint8_t command) const
    {
        int n = 0;
        for (const Request& r : requests)
            n += r.command == command;
        return n;
    }

private:
    void Record(const Request& r)
    {
        requests.push_back(r);
        if (onRequest)
            onRequest(r);
    }

    ByteBuffer Answer(const ByteBuffer& request)
    {
        namespace Cmd = ReaderProtocol::Command;
        if (request.size() < 3 || request[0] != ReaderProtocol::Sync)
            return {};
        const std::uint8_t command = request[1];
        const auto address = [&] { return (request[3] ? 0x100 : 0) | request[4]; };
        switch (command) {
        case Cmd::ReadConfigByte: {
            const int a = address();
            Record({command, a, 0});
            if (failingReads.count(a) || failingReadOrdinals.count(readOrdinal_++))
                return {0xA5, FailStatus, 0x00};
            return {0xA5, 0x00, 0x01, eeprom[static_cast<std::size_t>(a)]};
        }
        case Cmd::WriteConfigByte: {
            const int a = address();
            Record({command, a, request[5]});
            if (failingWrites.count(a))
                return {0xA5, FailStatus, 0x00};
            eeprom[static_cast<std::size_t>(a)] = request[5];
            return {0xA5, 0x00, 0x00};
        }
        case Cmd::ActivateResetReqa: {
            Record({command, -1, 0});
            if (cardUid.empty() && !reportedLength)
                return {0xA5, 0x01, 0x00};
            ByteBuffer answer{0xA5, 0x00, 12, 0x44, 0x00};
            for (std::size_t i = 0; i < 8; ++i)
                answer.push_back(i < cardUid.size() ? cardUid[i] : 0x00);
            answer.push_back(reportedLength.value_or(static_cast<std::uint8_t>(cardUid.size())));
            answer.push_back(0x00);
            return answer;
        }
        default:
            Record({command, -1, 0});
            return {0xA5, controlStatus, 0x00};
        }
    }

    int readOrdinal_ = 0;
};

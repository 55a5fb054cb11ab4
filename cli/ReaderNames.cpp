#include "cli/ReaderNames.h"

#include "protocol/BoardStatus.h"
#include "protocol/ReaderProtocol.h"

#include <cstdio>

namespace {

namespace Cmd = ReaderProtocol::Command;
namespace Count = ReaderProtocol::DataCount;

struct CommandRow {
    std::uint8_t code;
    const char* name;
    int dataCount;
};

constexpr CommandRow Commands[] = {
    {Cmd::ResetRf, "RESET_RF", Count::ResetRf},
    {Cmd::Reqa, "REQA", Count::Request},
    {Cmd::Wupa, "WUPA", Count::Request},
    {Cmd::Anticollision1, "ANTICOLLISION_1", Count::Anticollision},
    {Cmd::Select1, "SELECT_1", Count::Select},
    {Cmd::Anticollision2, "ANTICOLLISION_2", Count::Anticollision},
    {Cmd::Select2, "SELECT_2", Count::Select},
    {Cmd::Halt, "HALT", Count::Halt},
    {Cmd::ActivateReqa, "ACTIVATE_REQA", Count::Activate},
    {Cmd::ActivateWupa, "ACTIVATE_WUPA", Count::Activate},
    {Cmd::ActivateResetReqa, "ACTIVATE_RESET_REQA", Count::Activate},
    {Cmd::ReadPages, "READ", Count::ReadPages},
    {Cmd::WritePage, "WRITE", Count::WritePage},
    {Cmd::ReadConfigByte, "READ_CONFIG", Count::ReadConfigByte},
    {Cmd::WriteConfigByte, "WRITE_CONFIG", Count::WriteConfigByte},
    {Cmd::ControlTerminal, "CONTROL_TERMINAL", Count::Control},
    {Cmd::ControlCardMode, "CONTROL_CARD_MODE", Count::Control},
    {Cmd::ControlAccessConfig, "CONTROL_ACCESS_CONFIG", Count::Control},
};

struct StatusRow {
    std::uint8_t status;
    const char* name;
    const char* meaning;
};

constexpr StatusRow Statuses[] = {
    {BoardStatus::Ok, "OK", "done"},
    {BoardStatus::NoCard, "NO_CARD", "no card answered"},
    {BoardStatus::NoCardInState, "NO_CARD_IN_STATE", "no card in the state the step needs"},
    {BoardStatus::CardNak, "CARD_NAK", "the card refused"},
    {BoardStatus::UnknownCommand, "UNKNOWN_COMMAND", "the board does not know the command"},
    {BoardStatus::BadLength, "BAD_LENGTH", "the length does not fit the command"},
    {BoardStatus::BadParameter, "BAD_PARAMETER", "a parameter is out of range"},
};

const CommandRow* FindCommand(std::uint8_t code)
{
    for (const CommandRow& row : Commands) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

const StatusRow* FindStatus(std::uint8_t status)
{
    for (const StatusRow& row : Statuses) {
        if (row.status == status)
            return &row;
    }
    return nullptr;
}

std::string Hex(unsigned value)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%02X", value & 0xFF);
    return buffer;
}

} // namespace

const char* CommandName(std::uint8_t command)
{
    const CommandRow* row = FindCommand(command);
    return row ? row->name : "UNKNOWN";
}

std::string StatusName(std::uint8_t status)
{
    const StatusRow* row = FindStatus(status);
    return row ? row->name : Hex(status);
}

int AnswerDataCount(std::uint8_t command)
{
    const CommandRow* row = FindCommand(command);
    return row ? row->dataCount : -1;
}

std::string ResultText(ReaderResult result)
{
    if (result == 0)
        return "done";
    if (result == FrameError)
        return "no valid answer from the board";
    if (result == LinkError)
        return "the USB transfer failed (is the board still there?)";
    const auto status = static_cast<std::uint8_t>(result);
    const StatusRow* row = FindStatus(status);
    return row ? std::string(row->meaning) + " (" + row->name + ")"
               : "status " + Hex(status) + " from the board";
}

#include "cli/ReaderNames.h"

#include "protocol/ReaderProtocol.h"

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

const CommandRow* FindCommand(std::uint8_t code)
{
    for (const CommandRow& row : Commands) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

} // namespace

const char* CommandName(std::uint8_t command)
{
    const CommandRow* row = FindCommand(command);
    return row ? row->name : "UNKNOWN";
}

int AnswerDataCount(std::uint8_t command)
{
    const CommandRow* row = FindCommand(command);
    return row ? row->dataCount : -1;
}

std::string ResultText(ReaderResult result)
{
    return ReaderResultText(result).toStdString();
}

// The access control mode flag and its explanation.
#include "access/Form_Access_Control.h"

#include "link/ReaderCommands.h"
#include "protocol/ReaderProtocol.h"
#include "shell/MessageBoxes.h"
#include "shell/Workbench.h"
#include "shell/widgets/FilledShape.h"

using ReaderProtocol::Command::ControlAccessConfig;

// The square follows the flag only once the reader has stored it.
void Form_Access_Control::SwitchAccessMode(std::uint8_t flag, bool active)
{
    ReaderCommands& reader = workbench_.Reader();
    if (reader.WriteConfigByte(ConfigImage::ModeFlag, flag) != 0)
        return;
    Shape_ActivationStatus->setVisible(active);
    reader.SendControlCommand(ControlAccessConfig);
}

void Form_Access_Control::Label_MoreInfo_ActiveMode_Click()
{
    const QString crlf = QStringLiteral("\r\n");
    const QString text =
        tr("The RFID-Reader supports a stand alone Access Control Demo.") + crlf + crlf
        + tr("The RFID-Reader is able to store a list of 10 UID Card numbers") + crlf
        + tr("within the Reader EEPROM. The Reader software simply compares") + crlf
        + tr("the card UID of a current active card with the UID list.") + crlf
        + tr("A card with a valid UID activates the open collector output.") + crlf
        + tr("The configuration dialog supports user defined LC-display messages.") + crlf + crlf
        + tr("For RFID-Reader stand-alone operation it is possible to activate the ") + crlf
        + tr("Access Control Mode permanently.");
    workbench_.Messages().Inform(this, tr("Info"), text);
}

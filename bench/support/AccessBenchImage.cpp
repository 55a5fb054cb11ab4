#include "bench/support/AccessBenchImage.h"

#include "access/Form_Access_Control.h"
#include "protocol/ConfigImage.h"

#include <QLineEdit>
#include <QProgressBar>
#include <string>

void FillAccessBenchImage(sim::BoardEeprom& eeprom)
{
    const std::uint8_t slots8[] = {0x88, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    for (int i = 0; i < 8; ++i) {
        eeprom.Write(ConfigImage::SlotAddress(0) + i, static_cast<std::uint8_t>(0x10 + i));
        eeprom.Write(ConfigImage::SlotAddress(1) + i, slots8[i]);
    }
    const std::string texts[] = {"Hold card here..", "Welcome!", "Access denied"};
    const int lines[] = {ConfigImage::CardPollingLine1, ConfigImage::AuthorizedLine1,
                         ConfigImage::UnauthorizedLine1};
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < ConfigImage::LineLength; ++i)
            eeprom.Write(lines[t] + i,
                         static_cast<std::uint8_t>(i < static_cast<int>(texts[t].size())
                                                       ? texts[t][static_cast<std::size_t>(i)]
                                                       : ' '));
    eeprom.Write(ConfigImage::ModeFlag, ConfigImage::ModeActive);
}

bool ShowsAccessBenchImage(const Form_Access_Control& window)
{
    return window.ProgressBar_LPC_EE_RDWR->value() == 100
           && window.Text_Access_Ctrl_UID[1]->text().size() == 24;
}

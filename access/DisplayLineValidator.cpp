#include "access/DisplayLineValidator.h"

#include "readerconfig/DisplayCharacters.h"
#include "readerconfig/ReaderConfigText.h"

#include <QLineEdit>
#include <QToolTip>

DisplayLineValidator::DisplayLineValidator(QLineEdit* box) : QValidator(box), box_(box) {}

QValidator::State DisplayLineValidator::validate(QString& input, int&) const
{
    const DisplayLineBytes line = DisplayLineBytesOf(input);
    if (line.ok)
        return Acceptable;
    lastNote_ = ReaderConfigText::DisplayLineRefused(line);
    QToolTip::showText(box_->mapToGlobal(QPoint(0, box_->height())), lastNote_, box_);
    return Invalid;
}

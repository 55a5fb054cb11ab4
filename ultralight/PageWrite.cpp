// "Ultra Light Write (4 Byte)": the four-byte page editor (hex boxes and
// ASCII box, each filled from the other) and the page write.
#include "ultralight/Form_MifareUltraLight.h"

#include "link/ByteText.h"
#include "link/ReaderCommands.h"
#include "shell/MessageBoxes.h"
#include "shell/widgets/BackgroundColour.h"
#include "shell/widgets/SystemColours.h"
#include "ultralight/UltralightText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {
constexpr int FirstWritablePage = 2; // pages 0 and 1 hold the serial number

// A key that types a character, as opposed to one that moves the caret,
// deletes forward or moves the focus.
bool TypesCharacter(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false;
    default:
        return !key->text().isEmpty();
    }
}

// The log line for a write whose page list names no page from 2 to 15; the
// text as typed, cut short when long.
QString NoWritablePageLine(const QString& typed)
{
    constexpr int shownLength = 24;
    QString shown = typed.trimmed();
    if (shown.size() > shownLength)
        shown = shown.left(shownLength) + QStringLiteral("...");
    return QCoreApplication::translate("Form_MifareUltraLight",
                                       "Write \"%1\"  <- Error: not a page from 2 to 15\r\n")
        .arg(shown);
}

} // namespace

bool Form_MifareUltraLight::eventFilter(QObject* watched, QEvent* event)
{
    const bool keyPress = event->type() == QEvent::KeyPress;
    const bool keyRelease = event->type() == QEvent::KeyRelease;
    if (!keyPress && !keyRelease)
        return QWidget::eventFilter(watched, event);

    auto* key = static_cast<QKeyEvent*>(event);
    for (QLineEdit* box : Text_WR_DATA_HEX) {
        if (watched != box)
            continue;
        if (keyPress)
            return TypesCharacter(key) && OnHexKeyTyped(box, key);
        if (hexEdited_)
            OnHexKeyReleased();
        return false;
    }
    if (watched == Text_MF_UL_Write_ASCII && keyRelease && asciiEdited_)
        OnAsciiKeyReleased();
    return QWidget::eventFilter(watched, event);
}

void Form_MifareUltraLight::WatchEdits()
{
    for (QLineEdit* box : Text_WR_DATA_HEX)
        connect(box, &QLineEdit::textEdited, this, [this] { hexEdited_ = true; });
    connect(Text_MF_UL_Write_ASCII, &QLineEdit::textEdited, this, [this] { asciiEdited_ = true; });
}

void Form_MifareUltraLight::OnWritePageChosen(int index)
{
    Command_MF_UL_Write->setEnabled(index >= FirstWritablePage);
}

void Form_MifareUltraLight::ColourEditor(bool hexSide)
{
    const QColor white = SystemColours::White();
    const QColor buttonFace = SystemColours::ButtonFace();
    for (QLineEdit* box : Text_WR_DATA_HEX)
        SetBoxBackground(box, hexSide ? white : buttonFace);
    SetBoxBackground(Text_MF_UL_Write_ASCII, hexSide ? buttonFace : white);
}

// A character typed into a hex box, before the box takes it. Returns true
// when the key is swallowed or replaced.
bool Form_MifareUltraLight::OnHexKeyTyped(QLineEdit* box, QKeyEvent* key)
{
    const std::int16_t typed = static_cast<std::int16_t>(key->text().at(0).unicode());
    std::int16_t code = typed;
    FilterHexKey(code);
    ColourEditor(true);
    if (code == 0)
        return true;
    if (code == typed)
        return false;
    // a to f arrive as A to F.
    QKeyEvent raised(QEvent::KeyPress, key->key(), key->modifiers(), QString(QChar(code)),
                     key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(box, &raised);
    return true;
}

void Form_MifareUltraLight::OnHexKeyReleased()
{
    hexEdited_ = false;
    asciiEdited_ = false; // what was typed there gives way to the hex bytes
    QString ascii;
    for (const QLineEdit* box : Text_WR_DATA_HEX)
        ascii.append(AsciiBoxChar(box->text()));
    Text_MF_UL_Write_ASCII->setText(ascii);
}

void Form_MifareUltraLight::OnAsciiKeyReleased()
{
    asciiEdited_ = false;
    hexEdited_ = false;
    ColourEditor(false);
    const QString ascii = Text_MF_UL_Write_ASCII->text();
    const auto count = std::min<qsizetype>(ascii.size(), Text_WR_DATA_HEX.size());
    for (qsizetype i = 0; i < count; ++i)
        Text_WR_DATA_HEX[static_cast<std::size_t>(i)]->setText(HexBoxTextFor(ascii.at(i)));
}

void Form_MifareUltraLight::OnWriteClicked()
{
    // Typed text that names no writable page sends nothing; the log says why.
    const QString typed = Combo_MF_UL_Page_Write->currentText();
    const std::optional<int> page = PageFromListText(typed);
    if (page && *page >= FirstWritablePage)
        RunPageWrite(*page);
    else
        AppendLog(NoWritablePageLine(typed));
    ResetPageEditor();
}

void Form_MifareUltraLight::ResetPageEditor()
{
    hexEdited_ = false;
    asciiEdited_ = false;
    for (QLineEdit* box : Text_WR_DATA_HEX)
        box->setText(QStringLiteral("00"));
    Text_MF_UL_Write_ASCII->clear();
    const QColor white = SystemColours::White();
    for (QLineEdit* box : Text_WR_DATA_HEX)
        SetBoxBackground(box, white);
    SetBoxBackground(Text_MF_UL_Write_ASCII, white);
}

void Form_MifareUltraLight::RunPageWrite(int page)
{
    if (page < 0 || page >= UltralightPageCount)
        return;

    // A byte that is not a hex pair is refused before anything is asked or
    // sent: a wrong lock or OTP bit can never be cleared again.
    std::array<std::uint8_t, 4> data{};
    for (std::size_t i = 0; i < data.size(); ++i) {
        const std::optional<std::uint8_t> byte = HexBoxByte(Text_WR_DATA_HEX[i]->text());
        if (!byte) {
            AppendLog(tr("Write Page %1  <- Error: invalid hex in Byte %2\r\n").arg(page).arg(i));
            return;
        }
        data[i] = *byte;
    }

    MessageBoxes& boxes = workbench_.Messages();
    const QString warning = tr("Warning");
    if (page == 2
        && !boxes.ConfirmWarning(this, warning, tr("Do you really want to write the LOCK bytes?")))
        return;
    if (page == 3
        && !boxes.ConfirmWarning(this, warning, tr("Do you really want to write the OPT?")))
        return;

    AppendLog(tr("Write Page ") + QString::number(page) + tr("(Data: 0x")
              + BytesToHex(data, 4, true) + QStringLiteral("  ASCII: ")
              + BytesToAscii(data, 4, false) + QStringLiteral(")"));
    if (const ReaderResult result =
            workbench_.Reader().WritePage(static_cast<std::uint8_t>(page), data);
        result != 0) {
        LogReaderError(result);
        return;
    }
    AppendLog(QStringLiteral("  <- OK: \r\n"));
}

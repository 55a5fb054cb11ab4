// Pictures of every window as the program shows it, maximised in the main
// window over the in-process board, each after a little use, under the
// desktop's palette or a dark one. Not a test; run by hand under Xvfb, with
// QT_SCALE_FACTOR for a larger scale:
//   xvfb-run -a -s '-screen 0 1600x1200x24' env QT_QPA_PLATFORM=xcb [QT_SCALE_FACTOR=2]
//       build/dev/tests/windows/every_window_screenshot OUT_DIR [light|dark] [font=POINTS]
// writes OUT_DIR/<window>-<light|dark>-x<scale>[-font<points>].png for the
// five child windows and the About window.
#include "tests/windows/EveryWindow.h"

#include "shell/Form_Info.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {
const sim::Bytes UltralightUid{0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6};
const sim::Bytes Classic1KUid{0x1A, 0x2B, 0x3C, 0x4D};

// A dark palette as dark desktop themes set it.
QPalette DarkPalette()
{
    QPalette dark;
    const QColor window(45, 45, 48), base(30, 30, 32), text(225, 225, 225), disabled(130, 130, 130);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, QColor(52, 52, 56));
    dark.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, disabled);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, QColor(58, 58, 62));
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Link, QColor(100, 170, 255));
    dark.setColor(QPalette::LinkVisited, QColor(170, 140, 255));
    dark.setColor(QPalette::Highlight, QColor(42, 110, 200));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Light, QColor(80, 80, 84));
    dark.setColor(QPalette::Midlight, QColor(66, 66, 70));
    dark.setColor(QPalette::Mid, QColor(40, 40, 42));
    dark.setColor(QPalette::Dark, QColor(25, 25, 27));
    dark.setColor(QPalette::Shadow, Qt::black);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, disabled);
    return dark;
}

void Click(QWidget* window, const char* button)
{
    if (auto* b = window->findChild<QPushButton*>(QLatin1String(button)))
        QTest::mouseClick(b, Qt::LeftButton);
}

// A little use of each window, so its lists and logs have something in them.
void Use(EveryWindow& every, MDIForm_main::ChildWindow which, const QTemporaryDir& files)
{
    QWidget* shown = every.window.ShownChildWindow();
    switch (which) {
    case MDIForm_main::TerminalWindow:
        // The board sends a line for each card that enters the field.
        every.device.Board().RemoveCard(Classic1KUid);
        every.device.Board().PlaceCard(sim::MakeCard(sim::CardKind::Classic1K, Classic1KUid));
        for (int i = 0; i < 4; ++i)
            every.window.Terminal()->Timer_Terminal_Timer();
        break;
    case MDIForm_main::UltraLightWindow:
        Click(shown, "Command_ActiveCard");
        Click(shown, "Command_MF_UL_ALLRead");
        break;
    case MDIForm_main::ShowCardsWindow:
        if (auto* cards = qobject_cast<Form_ShowCards*>(shown)) {
            shown->findChild<QTimer*>(QStringLiteral("Timer_ShowCards"))->stop();
            cards->PollCards();
            cards->PollCards();
        }
        break;
    case MDIForm_main::AccessControlWindow:
        // A card in slot 1 (EEPROM 264), read; a display line typed.
        for (std::size_t j = 0; j < Classic1KUid.size(); ++j)
            every.device.Board().Eeprom().Write(264 + static_cast<int>(j), Classic1KUid[j]);
        if (auto* access = qobject_cast<Form_Access_Control*>(shown))
            access->Timer_Read_LPC_EEPROM_Config_Timer();
        if (auto* line =
                shown->findChild<QLineEdit*>(QStringLiteral("TextLCD_Display_CardPolling1")))
            QTest::keyClicks(line, QStringLiteral("Welcome"));
        break;
    case MDIForm_main::CardMemoryWindow: {
        // Read, save a dump, change a page of the card, read again, compare:
        // the differing page is marked. The Ultralight alone in the field.
        every.device.Board().RemoveCard(Classic1KUid);
        Click(shown, "Command_ReadCard");
        const QString dump = files.filePath(QStringLiteral("ultralight.json"));
        every.messages.QueueSaveFile(dump);
        Click(shown, "Command_SaveDump");
        every.messages.QueueOpenFile(dump);
        Click(shown, "Command_LoadDump");
        if (sim::Card* tag = every.device.Board().FindCard(UltralightUid))
            tag->Ultralight()->SetPage(5, std::array<std::uint8_t, 4>{0x4F, 0x72, 0x76, 0x61});
        Click(shown, "Command_ReadCard");
        Click(shown, "Command_Compare");
        break;
    }
    }
    QApplication::processEvents();
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    const bool dark = argc > 2 && QByteArray(argv[2]) == "dark";
    // A larger desktop font: "font=14" (points).
    const int points = argc > 3 && QByteArray(argv[3]).startsWith("font=")
                           ? QByteArray(argv[3]).mid(5).toInt()
                           : 0;
    if (points > 0) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    if (dark) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPalette());
    }
    const QString look = QStringLiteral("%1-x%2%3")
                             .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))
                             .arg(qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")))
                             .arg(points > 0 ? QStringLiteral("-font%1").arg(points) : QString());

    QTemporaryDir files;
    EveryWindow every;
    every.device.Board().PlaceCard(sim::MakeCard(sim::CardKind::Ultralight, UltralightUid));
    every.device.Board().PlaceCard(sim::MakeCard(sim::CardKind::Classic1K, Classic1KUid));
    every.window.resize(1024, 720);
    every.window.show();
    if (!QTest::qWaitForWindowExposed(&every.window))
        return 1;
    every.window.OpenInterface();

    bool ok = true;
    const auto save = [&](QWidget& widget, const char* name) {
        const QString path = out + QStringLiteral("/%1-%2.png").arg(QLatin1String(name), look);
        ok = widget.grab().save(path) && ok;
        std::printf("%s\n", path.toLocal8Bit().constData());
    };
    for (const auto& [which, name] : EveryWindow::ChildWindows) {
        every.window.ShowChildWindow(which);
        Use(every, which, files);
        save(every.window, name);
    }
    every.window.findChild<QAction*>(QStringLiteral("mnu_About"))->trigger();
    if (Form_Info* about = every.window.About(); about && QTest::qWaitForWindowExposed(about))
        save(*about, "about");
    for (const auto& box : every.messages.ShownBoxes())
        std::printf("box: %s: %s\n", box.kind.toLocal8Bit().constData(),
                    box.text.toLocal8Bit().constData());
    return ok ? 0 : 1;
}

// Shows the main window over the in-process board with a child window and its
// own menu opened, for a picture of the whole screen. Run by hand under Xvfb:
//   Xvfb :78 & DISPLAY=:78 QT_QPA_PLATFORM=xcb ./window_menus_screenshot cards
//   DISPLAY=:78 import -window root /tmp/cards.png
// "cards": Show Cards with three cards in its history and the Cards menu
// open; "access": Access Control with the Configuration menu open;
// "memory": Card Memory after reading an NTAG215, with the Window menu open.
// The program quits after the seconds given (default 20).
#include "sim/ReaderBoard.h"
#include "sim/SimDevice.h"

#include "access/Form_Access_Control.h"
#include "cardmemory/Form_CardMemory.h"
#include "polling/Form_ShowCards.h"
#include "shell/MDIForm_main.h"
#include "shell/MessageBoxes.h"
#include "tests/support/MainWindowRig.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace {
void ShowCardsWithHistory(SimDevice& device, MDIForm_main& window)
{
    auto& board = device.Board();
    board.PlaceCard(sim::MakeCard(sim::CardKind::Classic1K, {0x1A, 0x2B, 0x3C, 0x4D}));
    window.ShowChildWindow(MDIForm_main::ShowCardsWindow);
    auto* cards = qobject_cast<Form_ShowCards*>(window.ShownChildWindow());
    cards->findChild<QTimer*>(QStringLiteral("Timer_ShowCards"))->stop();
    cards->PollCards();
    board.RemoveAllCards();
    cards->PollCards();
    board.PlaceCard(sim::MakeCard(sim::CardKind::Classic1K, {0x1A, 0x2B, 0x3C, 0x4D}));
    board.PlaceCard(sim::MakeCard(sim::CardKind::Classic4K, {0x10, 0x20, 0x30, 0x40}));
    board.PlaceCard(
        sim::MakeCard(sim::CardKind::Ultralight, {0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
    cards->PollCards();
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("cards");
    const bool access = mode == "access";
    const bool memory = mode == "memory";
    const int seconds = argc > 2 ? QByteArray(argv[2]).toInt() : 20;

    SimDevice device(SimDevice::Options{SimDevice::Clock::Virtual, false, 0});
    QtMessageBoxes messages;
    MainWindowRig rig(device, &messages);
    MDIForm_main& window =
        rig.Create({ChildWindowFactory(), ChildWindowFactory(), FactoryOf<Form_ShowCards>(),
                    FactoryOf<Form_Access_Control>(), FactoryOf<Form_CardMemory>()});
    window.resize(1024, 740);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.OpenInterface();
    if (access) {
        window.ShowChildWindow(MDIForm_main::AccessControlWindow);
        if (auto* form = qobject_cast<Form_Access_Control*>(window.ShownChildWindow()))
            form->Timer_Read_LPC_EEPROM_Config_Timer();
    } else if (memory) {
        device.Board().PlaceCard(
            sim::MakeCard(sim::CardKind::Ntag215, {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}));
        window.ShowChildWindow(MDIForm_main::CardMemoryWindow);
        if (auto* form = qobject_cast<Form_CardMemory*>(window.ShownChildWindow()))
            form->RunReadCard();
    } else {
        ShowCardsWithHistory(device, window);
    }

    const QString title = access   ? QStringLiteral("Configuration")
                          : memory ? QStringLiteral("Window")
                                   : QStringLiteral("Cards");
    QTimer::singleShot(500, &window, [&window, title] {
        for (QAction* action : window.menuBar()->actions())
            if (action->menu() && action->text() == title) {
                window.menuBar()->setActiveAction(action);
                if (auto* copy = action->menu()->findChild<QMenu*>(QStringLiteral("mnu_CopyUid")))
                    QTimer::singleShot(300, copy, [copy, action] {
                        action->menu()->setActiveAction(copy->menuAction());
                    });
            }
    });
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return QApplication::exec();
}

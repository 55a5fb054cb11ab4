#pragma once

// The main window with every child window's real factory, over the
// in-process board with its demo field, as the program runs with --port sim.
#include "sim/SimDevice.h"

#include "access/Form_Access_Control.h"
#include "cardmemory/Form_CardMemory.h"
#include "polling/Form_ShowCards.h"
#include "shell/Form_Terminal.h"
#include "shell/MDIForm_main.h"
#include "sim/DemoField.h"
#include "tests/support/MainWindowRig.h"
#include "ultralight/Form_MifareUltraLight.h"

#include <QSize>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include <utility>

struct EveryWindow {
    SimDevice device{SimDevice::Options{SimDevice::Clock::Virtual, false, 0}};
    MainWindowRig rig{device};
    ScriptedMessageBoxes& messages = rig.messages;
    MDIForm_main& window = rig.Create(
        ChildWindowFactories{FactoryOf<Form_Terminal>(), FactoryOf<Form_MifareUltraLight>(),
                             Form_ShowCards::KeepingHistory(), FactoryOf<Form_Access_Control>(),
                             FactoryOf<Form_CardMemory>()});

    // The Window entries, with the names the pictures and traces use.
    static constexpr std::pair<MDIForm_main::ChildWindow, const char*> ChildWindows[] = {
        {MDIForm_main::TerminalWindow, "terminal"},
        {MDIForm_main::UltraLightWindow, "ultralight"},
        {MDIForm_main::ShowCardsWindow, "showcards"},
        {MDIForm_main::AccessControlWindow, "access"},
        {MDIForm_main::CardMemoryWindow, "cardmemory"},
    };

    // The main window at size over the demo field, shown, the link open;
    // then each child window shown in turn and handed to check with its name.
    void CheckEachChildWindow(QSize size, const std::function<void(QWidget* shown)>& check)
    {
        sim::PlaceDemoField(device.Board());
        window.resize(size);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.OpenInterface();
        for (const auto& [which, name] : ChildWindows) {
            SCOPED_TRACE(name);
            window.ShowChildWindow(which);
            ASSERT_NE(window.ShownChildWindow(), nullptr);
            check(window.ShownChildWindow());
        }
    }
};

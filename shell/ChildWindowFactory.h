#pragma once

#include <QWidget>
#include <functional>

class Workbench;

// Creates one child window of the workspace. The window's creation steps run
// in its constructor (caption, control code, timers). The main window closes
// it with QWidget::close(), so its closeEvent runs its closing steps, and then
// destroys it.
using ChildWindowFactory = std::function<QWidget*(Workbench& workbench, QWidget* parent)>;

// One factory per Window menu entry, in the menu's order.
struct ChildWindowFactories {
    ChildWindowFactory terminal;
    ChildWindowFactory ultraLight;
    ChildWindowFactory showCards;
    ChildWindowFactory accessControl;
    ChildWindowFactory cardMemory;
};

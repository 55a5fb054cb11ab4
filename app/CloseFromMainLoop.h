#pragma once

class QWidget;

// Closes the window as "Exit" does, from the outermost event loop. Asked
// while a message box runs its own loop (a signal arrives during it), it
// first closes the box, as Escape would, and closes the window once that
// loop has returned, so no window is destroyed under a function that is
// still waiting for the box's answer.
void CloseFromMainLoop(QWidget& window);

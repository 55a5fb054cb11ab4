#pragma once

class QWidget;

// Puts a scroll area over the whole of window and answers the widget inside
// it, where the window's controls go (give it the window's layout). While the
// window is at least as large as the content's minimum size the content
// fills it exactly as it would fill the window; a smaller window (a large
// scale factor on a small screen) scrolls instead of cutting controls off.
// The area has no frame and takes no focus; a control that gets the focus
// is scrolled into view.
QWidget* ScrolledContent(QWidget* window);

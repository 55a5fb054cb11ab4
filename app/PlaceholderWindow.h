#pragma once

#include "Workbench.h"

#include <QWidget>

// A child window that only sets the main window's caption: stands in for a
// window that the program does not have yet.
class PlaceholderWindow final : public QWidget {
public:
    PlaceholderWindow(Workbench& workbench, QWidget* parent, const QString& caption)
        : QWidget(parent)
    {
        workbench.SetCaption(caption);
    }
};

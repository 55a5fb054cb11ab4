#pragma once

#include <QString>
#include <QStringList>

// Qt's own command-line options (-style Fusion, -platform offscreen,
// -reverse ...), told apart from ours before the application object exists.
// QApplication takes them out of argv itself; this is only for what has to
// be decided without a display: --help, --version and usage errors, and the
// platform and display the display check looks at.
//
// Qt accepts each option with one or two dashes, a value either as the next
// argument or, for some, after "=".
struct QtOptions {
    QStringList qt;   // Qt's options with their values, in order
    QStringList rest; // everything else, the program's name first
    QString platform; // the value of the last -platform, or empty
    QString display;  // the value of the last -display, or empty
};

QtOptions SplitQtOptions(const QStringList& arguments);

#pragma once

#include "tagtext/TextTranslation.h"

#include <QLocale>

class QCoreApplication;

// The texts of the windows in the user's language: the workbench's own
// translation (built into the program from translations/orvanta_<lang>.ts)
// and Qt's own for its dialogs and buttons (qtbase_<lang>.qm from Qt's
// translations folder, where it is installed). A language without a
// translation of ours shows the English texts; Qt's are loaded all the same.
struct LoadedTranslations {
    bool own = false; // the workbench's texts
    bool qt = false;  // Qt's dialogs and standard buttons
};

// Loads both for locale's languages (its first language that has a file:
// de_AT finds "de") and installs them into app; the translators are children
// of app.
LoadedTranslations InstallTranslations(QCoreApplication& app, const QLocale& locale);

// The program's own texts in the user's language, for the windows and
// orvanta-cli alike: built in from translations/orvanta_<lang>.ts.
#pragma once

#include <QLocale>

class QCoreApplication;

// Where the program's own translations are built in.
inline constexpr char OwnTranslationsFolder[] = ":/orvanta/translations";

// Loads the translation for locale's languages (its first language that
// has one: de_AT finds "de") and installs it into app, as a child of app;
// false when there is none (the texts stay English).
bool InstallOwnTranslation(QCoreApplication& app, const QLocale& locale);

#include "tagtext/TextTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

bool InstallOwnTranslation(QCoreApplication& app, const QLocale& locale)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("orvanta"), QStringLiteral("_"),
                          QLatin1String(OwnTranslationsFolder))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

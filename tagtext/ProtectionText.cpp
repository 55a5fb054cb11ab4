#include "tagtext/ProtectionText.h"

#include <QCoreApplication>

namespace {

QString Hex(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

QString SetOrClear(const char* name, bool set)
{
    return QLatin1String(name)
           + (set ? QCoreApplication::translate("CardMemoryText", " set")
                  : QCoreApplication::translate("CardMemoryText", " clear"));
}

QString AccessNote(const TagProtection& p)
{
    QStringList bits;
    bits << SetOrClear("PROT", p.reads) << SetOrClear("CFGLCK", p.cfgLock);
    if (p.scheme == Protection::NtagPassword) {
        bits << (p.nfcCounter ? QCoreApplication::translate("CardMemoryText", "NFC counter on")
                              : QCoreApplication::translate("CardMemoryText", "NFC counter off"));
        if (p.nfcCounterProtected)
            bits << QCoreApplication::translate("CardMemoryText", "NFC counter password-protected");
    }
    bits << (p.authLimit == 0
                 ? QCoreApplication::translate("CardMemoryText", "AUTHLIM 0 (no limit)")
                 : QCoreApplication::translate("CardMemoryText", "AUTHLIM %1").arg(p.authLimit));
    return QCoreApplication::translate("CardMemoryText", "ACCESS %1: %2")
        .arg(Hex(p.access), bits.join(QStringLiteral(", ")));
}

} // namespace

QStringList ProtectionNotes(const TagProtection& p)
{
    if (p.scheme == Protection::None)
        return {};
    const QString what = p.scheme == Protection::TripleDes
                             ? QCoreApplication::translate("CardMemoryText", "3DES authentication")
                             : QCoreApplication::translate("CardMemoryText", "Password protection");
    if (!p.read)
        return {what
                + QCoreApplication::translate("CardMemoryText", ": configuration pages not read")};
    QStringList notes;
    if (p.active)
        notes << QCoreApplication::translate("CardMemoryText", "%1 from page 0x%2, %3")
                     .arg(what, Hex(p.from),
                          p.reads
                              ? QCoreApplication::translate("CardMemoryText", "reads and writes")
                              : QCoreApplication::translate("CardMemoryText", "writes only"));
    else
        notes << QCoreApplication::translate("CardMemoryText", "%1: not protected (AUTH0 %2)")
                     .arg(what, Hex(p.auth0));
    if (p.scheme != Protection::TripleDes)
        notes << AccessNote(p);
    return notes;
}

#include "cardmemory/ProtectionText.h"

namespace {

QString Hex(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

QString SetOrClear(const char* name, bool set)
{
    return QLatin1String(name) + (set ? QStringLiteral(" set") : QStringLiteral(" clear"));
}

QString AccessNote(const TagProtection& p)
{
    QStringList bits;
    bits << SetOrClear("PROT", p.reads) << SetOrClear("CFGLCK", p.cfgLock);
    if (p.scheme == Protection::NtagPassword) {
        bits << (p.nfcCounter ? QStringLiteral("NFC counter on")
                              : QStringLiteral("NFC counter off"));
        if (p.nfcCounterProtected)
            bits << QStringLiteral("NFC counter password-protected");
    }
    bits << (p.authLimit == 0 ? QStringLiteral("AUTHLIM 0 (no limit)")
                              : QStringLiteral("AUTHLIM %1").arg(p.authLimit));
    return QStringLiteral("ACCESS %1: %2").arg(Hex(p.access), bits.join(QStringLiteral(", ")));
}

} // namespace

QStringList ProtectionNotes(const TagProtection& p)
{
    if (p.scheme == Protection::None)
        return {};
    const QString what = p.scheme == Protection::TripleDes ? QStringLiteral("3DES authentication")
                                                           : QStringLiteral("Password protection");
    if (!p.read)
        return {what + QStringLiteral(": configuration pages not read")};
    QStringList notes;
    if (p.active)
        notes << QStringLiteral("%1 from page 0x%2, %3")
                     .arg(what, Hex(p.from),
                          p.reads ? QStringLiteral("reads and writes")
                                  : QStringLiteral("writes only"));
    else
        notes << QStringLiteral("%1: not protected (AUTH0 %2)").arg(what, Hex(p.auth0));
    if (p.scheme != Protection::TripleDes)
        notes << AccessNote(p);
    return notes;
}

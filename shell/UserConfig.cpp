#include "shell/UserConfig.h"

#include "files/UserFile.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <sys/stat.h>

namespace {

// What QSettings writes as \n and so on, and what it reads back.
QString Unescaped(const QString& raw)
{
    QString value = raw.trimmed();
    const bool quoted =
        value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'));
    if (quoted)
        value = value.mid(1, value.size() - 2);
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (next == QLatin1Char('x')) {
            qsizetype end = i + 1;
            while (end < value.size() && end < i + 5 && value[end].isLetterOrNumber())
                ++end;
            bool ok = false;
            const uint code = value.mid(i + 1, end - i - 1).toUInt(&ok, 16);
            if (ok)
                out += QChar(static_cast<char16_t>(code));
            i = end - 1;
        } else
            out += next;
    }
    // A string QSettings wrote with a leading "@" has it twice.
    if (out.startsWith(QLatin1String("@@")))
        out.remove(0, 1);
    return out;
}

QString Escaped(const QString& value)
{
    QString out = value.startsWith(QLatin1Char('@')) ? QStringLiteral("@") : QString();
    bool quote = value != value.trimmed();
    for (const QChar c : value) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 0, 16);
        else
            out += c;
        quote = quote || c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('=')
                || c == QLatin1Char('#');
    }
    return quote ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

// Makes the folder and the ones above it that are missing (0700, as the
// XDG folders are); a name that stands there already is left as it is.
int MakeFolders(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return errno;
        if (slash < 0)
            return FileOk;
    }
}

} // namespace

QString UserConfigPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/orvanta/orvanta.conf");
}

UserConfig UserConfig::Load()
{
    std::string bytes;
    FileFacts facts;
    const int read = ReadUserFile(QFile::encodeName(UserConfigPath()).toStdString(),
                                  MaxUserConfigBytes, bytes, &facts);
    UserConfig config =
        read == FileOk ? FromText(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))
                       : UserConfig();
    config.loadResult_ = read == ENOENT ? FileOk : read;
    config.loadFacts_ = facts;
    return config;
}

UserConfig UserConfig::FromText(const QByteArray& text)
{
    UserConfig config;
    QString group;
    for (const QString& raw : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))
            || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2).trimmed();
            if (group == QLatin1String("General"))
                group.clear();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        config.values_[group.isEmpty() ? key : group + QLatin1Char('/') + key] =
            Unescaped(line.mid(equals + 1));
    }
    return config;
}

QByteArray UserConfig::Text() const
{
    // Grouped as QSettings writes them: each group's keys under its heading.
    std::map<QString, QStringList> groups;
    for (const auto& [key, value] : values_) {
        const qsizetype slash = key.lastIndexOf(QLatin1Char('/'));
        const QString group = slash < 0 ? QStringLiteral("General") : key.left(slash);
        groups[group] << key.mid(slash + 1) + QLatin1Char('=') + Escaped(value);
    }
    QString text;
    for (const auto& [group, lines] : groups) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QLatin1Char('[') + group + QLatin1String("]\n") + lines.join(QLatin1Char('\n'))
                + QLatin1Char('\n');
    }
    return text.toUtf8();
}

QString UserConfig::Value(const QString& key) const
{
    const auto found = values_.find(key);
    return found == values_.end() ? QString() : found->second;
}

void UserConfig::SetValue(const QString& key, const QString& value)
{
    values_[key] = value;
}

void UserConfig::Remove(const QString& key)
{
    values_.erase(key);
}

int UserConfig::Save(FileFacts* facts) const
{
    if (loadResult_ != FileOk) {
        if (facts)
            *facts = loadFacts_;
        return loadResult_; // what could not be read is not replaced
    }
    const QString path = UserConfigPath();
    if (const int made = MakeFolders(path.left(path.lastIndexOf(QLatin1Char('/')))); made != FileOk)
        return made;
    const QByteArray text = Text();
    return SaveUserFile(QFile::encodeName(path).toStdString(),
                        std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                        facts);
}

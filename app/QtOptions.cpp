#include "app/QtOptions.h"

#include <array>
#include <string_view>

namespace {

// Qt 6's options (QGuiApplication, QApplication and the xcb platform), as its
// documentation lists them: those that take the next argument as their value,
// and those that take none. Options of other platforms (-dialogs=,
// -fontengine= on Windows) are not Qt's on Linux.
constexpr std::array<std::string_view, 16> WithValue = {
    "style",
    "stylesheet",
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "qwindowicon",
    "qwindowtitle",
    "session",
    "display",
    "geometry",
    "title",
    "icon",
    "name",
    "qmljsdebugger",
};
constexpr std::array<std::string_view, 3> WithoutValue = {"reverse", "widgetcount", "testability"};
// Those that also take their value after "=" in the same argument.
constexpr std::array<std::string_view, 3> WithEquals = {"style", "stylesheet", "qmljsdebugger"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, const QString& name)
{
    const QByteArray bytes = name.toLatin1();
    for (std::string_view n : names)
        if (std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())) == n)
            return true;
    return false;
}

// The option's name without its one or two dashes; empty for an argument
// that is not an option ("-", "--", a value).
QString OptionName(const QString& argument)
{
    if (argument.startsWith(QLatin1String("--")))
        return argument.mid(2);
    if (argument.startsWith(QLatin1Char('-')))
        return argument.mid(1);
    return {};
}

} // namespace

QtOptions SplitQtOptions(const QStringList& arguments)
{
    QtOptions result;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const QString name = i == 0 ? QString() : OptionName(argument);
        if (argument == QLatin1String("--")) {
            // Everything after is not an option (Qt leaves "--" alone too).
            result.rest += arguments.mid(i);
            break;
        }
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (equals > 0 && Contains(WithEquals, name.left(equals))) {
            result.qt.append(argument);
            continue;
        }
        if (!name.isEmpty() && Contains(WithoutValue, name)) {
            result.qt.append(argument);
            continue;
        }
        if (!name.isEmpty() && Contains(WithValue, name) && i + 1 < arguments.size()) {
            const QString& value = arguments[++i];
            result.qt << argument << value;
            if (name == QLatin1String("platform"))
                result.platform = value;
            else if (name == QLatin1String("display"))
                result.display = value;
            continue;
        }
        result.rest.append(argument);
    }
    return result;
}

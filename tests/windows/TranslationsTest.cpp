// The windows' languages. Without a translation (the C locale, or a language
// none is built in for) every window shows its texts exactly as they are
// written, spaces and all; with the German one loaded the menus and windows
// speak German, and no text that the German file translates is left in
// English anywhere in them (a text shown without tr(), or under another
// class's name, would be).
#include "tests/windows/EveryWindow.h"

#include "app/Translations.h"
#include "shell/Form_Info.h"
#include "sim/DemoField.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// The translators a test installed go with it.
struct TranslatorsRemoved {
    ~TranslatorsRemoved() { qDeleteAll(qApp->findChildren<QTranslator*>()); }
};

struct NamedText {
    const char* name; // the menu's, entry's or widget's object name
    const char* text;
};

// The main window's menu tree as the program's users know it, with the
// entries added beside it.
constexpr NamedText EnglishMenus[] = {
    {"mnu_File", "File"},
    {"mnu_Exit", "Exit"},
    {"mnu_Reader", "MF RC522 Reader"},
    {"mnu_OpenReaderInterface", "Open Interface"},
    {"mnu_CloseReaderInterface", "Close Interface"},
    {"mnu_ChoosePort", "Choose Port..."},
    {"mnu_TerminalDisplay", "Terminal"},
    {"mnu_Terminal_BlackBackround", "Black Background"},
    {"mnu_ASCCI", "ASCII"},
    {"mnu_HEX", "HEX"},
    {"mnu_TerminaDisplayClear", "Clear"},
    {"mnu_Log", "Log"},
    {"mnu_LogSerialDebug", "Serial Communication Debug"},
    {"mnu_LogClear", "Clear"},
    {"mnu_Window", "Window"},
    {"mnu_ShowTerminaWindow", "Terminal"},
    {"mnu_ShowMifareUltraLightWindow", "Mifare UltraLight"},
    {"mnu_ShowAllCards", "Show All Cards"},
    {"mnu_ShowAccessControl", "Access Control"},
    {"mnu_Help", "Help"},
    {"mnu_About", "About"},
};

constexpr NamedText GermanMenus[] = {
    {"mnu_File", "Datei"},
    {"mnu_Exit", "Beenden"},
    {"mnu_Reader", "MF-RC522-Lesegerät"},
    {"mnu_OpenReaderInterface", "Schnittstelle öffnen"},
    {"mnu_CloseReaderInterface", "Schnittstelle schließen"},
    {"mnu_ChoosePort", "Anschluss wählen..."},
    {"mnu_Terminal_BlackBackround", "Schwarzer Hintergrund"},
    {"mnu_TerminaDisplayClear", "Leeren"},
    {"mnu_Log", "Protokoll"},
    {"mnu_LogSerialDebug", "Serielle Kommunikation protokollieren"},
    {"mnu_Window", "Fenster"},
    {"mnu_ShowAllCards", "Alle Karten anzeigen"},
    {"mnu_ShowAccessControl", "Zutrittskontrolle"},
    {"mnu_ShowCardMemory", "Kartenspeicher"},
    {"mnu_Help", "Hilfe"},
    {"mnu_About", "Über"},
};

// Each window's caption, and a few of its own texts the users know.
struct WindowTexts {
    MDIForm_main::ChildWindow window;
    const char* caption;
    std::vector<NamedText> texts; // a button's, label's or frame's object name
};

const WindowTexts EnglishWindows[] = {
    {MDIForm_main::TerminalWindow, "Orvanta - Terminal", {}},
    {MDIForm_main::UltraLightWindow,
     "Orvanta - Mifare Ultra Light",
     {{"Frame_Activation", "ISO/IEC14443-3  Card Activation"},
      {"Frame_Read", "Ultra Light Read (16 Byte)"},
      {"Frame_Write", "Ultra Light Write (4 Byte)"},
      {"Command_HFReset", "HF Reset"},
      {"Command_ActiveCard", "Activate Card"},
      {"Command_MF_UL_ALLRead", "Read All"},
      {"Command_MF_UL_Write", "Write"}}},
    {MDIForm_main::ShowCardsWindow,
     "Orvanta - Show Cards",
     {{"Frame_CardPolling", "ISO14443 Card Polling"}, {"Label10", "Active"}}},
    {MDIForm_main::AccessControlWindow,
     "Orvanta - Access Control Configuration",
     {{"Command_ReadConfig", "READ "},
      {"Command_AddCard2UIDList", "Add Card"},
      {"Command_RemoveCard", "Remove Card"},
      {"Command_ActiveAccessCtrl", "Activate"},
      {"Command_DeactiveAccessCtrl", "Deactivate"}}},
};

// A menu caption as shown and read out: without the mnemonic's '&'.
QString WithoutMnemonic(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

QString TextOf(const QObject* object)
{
    if (const auto* menu = qobject_cast<const QMenu*>(object))
        return WithoutMnemonic(menu->title());
    if (const auto* action = qobject_cast<const QAction*>(object))
        return WithoutMnemonic(action->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(object))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(object))
        return label->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(object))
        return frame->title();
    return QStringLiteral("<no text>");
}

// Menus are looked for as menus first: a menu and its action share a name.
const QObject* Find(const QObject* root, const char* name)
{
    const QString wanted = QLatin1String(name);
    if (const auto* menu = root->findChild<QMenu*>(wanted))
        return menu;
    return root->findChild<QObject*>(wanted);
}

void ExpectTexts(const QObject* root, const std::vector<NamedText>& expected)
{
    for (const NamedText& entry : expected) {
        const QObject* object = Find(root, entry.name);
        ASSERT_NE(object, nullptr) << entry.name;
        EXPECT_EQ(TextOf(object).toStdString(), entry.text) << entry.name;
    }
}

// source -> translation of every entry of the German file whose
// translation differs from its source (a line end written as a <byte>
// element is left out of both); nothing when the file cannot be read.
QMap<QString, QString> TranslatedTexts()
{
    QFile file(QStringLiteral(ORVANTA_GERMAN_TS));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QMap<QString, QString> texts;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.name() == QLatin1String("translation")) {
            const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (translation != source)
                texts.insert(source, translation);
        }
    }
    return xml.hasError() ? QMap<QString, QString>() : texts;
}

// Every text a window shows in its widgets, menus and captions.
QStringList ShownTexts(const QWidget* window)
{
    QStringList texts{window->windowTitle()};
    for (const QObject* object : window->findChildren<QObject*>()) {
        if (const auto* combo = qobject_cast<const QComboBox*>(object)) {
            for (int i = 0; i < combo->count(); ++i)
                texts.append(combo->itemText(i));
            continue;
        }
        if (const auto* widget = qobject_cast<const QWidget*>(object))
            texts.append(widget->toolTip());
        const QString text = TextOf(object);
        if (text != QLatin1String("<no text>"))
            texts.append(text);
    }
    return texts;
}

} // namespace

TEST(Translations, TheLoaderFindsTheUsersLanguageOrNone)
{
    const TranslatorsRemoved removed;
    const struct {
        QLocale locale;
        bool own;
    } cases[] = {
        {QLocale::c(), false},
        {QLocale(QLocale::English, QLocale::UnitedStates), false},
        {QLocale(QLocale::French, QLocale::France), false},
        {QLocale(QLocale::German, QLocale::Germany), true},
        {QLocale(QLocale::German, QLocale::Austria), true}, // de_AT finds "de"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InstallTranslations(*qApp, c.locale).own, c.own) << c.locale.name().toStdString();
        qDeleteAll(qApp->findChildren<QTranslator*>());
    }
}

TEST(Translations, WithoutATranslationEveryWindowShowsItsTextsAsWritten)
{
    const TranslatorsRemoved removed;
    ASSERT_FALSE(InstallTranslations(*qApp, QLocale::c()).own);
    EveryWindow every;
    MDIForm_main& window = every.window;

    EXPECT_EQ(window.windowTitle().toStdString(), "Orvanta");
    ExpectTexts(&window, {std::begin(EnglishMenus), std::end(EnglishMenus)});
    ExpectTexts(&window, {{"Panel_ReaderConnected", "  Reader Connected  "}});
    window.OpenInterface();
    ExpectTexts(&window, {{"Panel_Message", ""}});

    for (const WindowTexts& shown : EnglishWindows) {
        window.ShowChildWindow(shown.window);
        EXPECT_EQ(window.windowTitle().toStdString(), shown.caption);
        ExpectTexts(window.ShownChildWindow(), shown.texts);
    }

    window.findChild<QAction*>(QStringLiteral("mnu_About"))->trigger();
    ASSERT_NE(window.About(), nullptr);
    EXPECT_EQ(window.About()->windowTitle().toStdString(), "About Orvanta");
    ExpectTexts(window.About(),
                {{"Label3", "Orvanta"}, {"Label2", "Version 2.0"}, {"Command_OK", "OK"}});
    window.About()->close();
}

TEST(Translations, InGermanTheMenusAndWindowsLeaveNoTranslatedTextInEnglish)
{
    const TranslatorsRemoved removed;
    ASSERT_TRUE(InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany)).own);
    const QMap<QString, QString> translated = TranslatedTexts();
    ASSERT_FALSE(translated.isEmpty()) << "the German file was not read";

    EveryWindow every;
    MDIForm_main& window = every.window;
    ExpectTexts(&window, {std::begin(GermanMenus), std::end(GermanMenus)});
    ExpectTexts(&window, {{"Panel_ReaderConnected", "  Lesegerät verbunden  "}});

    const auto expectNoneInEnglish = [&](const QWidget* shown, const char* which) {
        for (const QString& text : ShownTexts(shown)) {
            EXPECT_FALSE(translated.contains(text))
                << which << " shows \"" << text.toStdString() << "\" in English";
        }
    };
    for (const auto& [child, name] : EveryWindow::ChildWindows) {
        window.ShowChildWindow(child);
        expectNoneInEnglish(&window, name);
    }
    window.ShowChildWindow(MDIForm_main::UltraLightWindow);
    EXPECT_EQ(window.windowTitle().toStdString(), "Orvanta - Mifare Ultra Light");
    ExpectTexts(window.ShownChildWindow(),
                {{"Frame_Read", "Ultra Light lesen (16 Byte)"}, {"Command_MF_UL_Read", "Lesen"}});
    window.ShowChildWindow(MDIForm_main::ShowCardsWindow);
    EXPECT_EQ(window.windowTitle().toStdString(), "Orvanta - Karten anzeigen");

    window.findChild<QAction*>(QStringLiteral("mnu_About"))->trigger();
    ASSERT_NE(window.About(), nullptr);
    expectNoneInEnglish(window.About(), "About");
    EXPECT_EQ(window.About()->windowTitle().toStdString(), "Über Orvanta");
    window.About()->close();
}

// The page map of Card Memory after a read: every cell in German where the
// German file has the words (page roles, lock states), over the demo field's
// MIFARE Ultralight (MF0ICU1: serial number pages 0-1, internal/lock page 2,
// OTP page 3, user data 4-15).
TEST(Translations, InGermanCardMemorysPageMapLeavesNoTextInEnglish)
{
    const TranslatorsRemoved removed;
    ASSERT_TRUE(InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany)).own);
    const QMap<QString, QString> translated = TranslatedTexts();
    EveryWindow every;
    sim::PlaceDemoField(every.device.Board());
    MDIForm_main& window = every.window;
    window.OpenInterface();
    window.ShowChildWindow(MDIForm_main::CardMemoryWindow);
    QWidget* shown = window.ShownChildWindow();
    ASSERT_NE(shown, nullptr);
    auto* read = shown->findChild<QPushButton*>(QStringLiteral("Command_ReadCard"));
    auto* table = shown->findChild<QTableWidget*>(QStringLiteral("Table_Memory"));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(table, nullptr);
    QTest::mouseClick(read, Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return table->rowCount() >= 16 && table->item(4, 3); }, 10000));
    QStringList roles;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem* item = table->item(row, column);
            if (item == nullptr)
                continue;
            EXPECT_FALSE(translated.contains(item->text()))
                << "row " << row << " shows \"" << item->text().toStdString() << "\" in English";
        }
        if (const QTableWidgetItem* role = table->item(row, 3))
            roles << role->text();
    }
    // The NDEF tree's row labels too ("Capability container" of a tag without one).
    auto* tree = shown->findChild<QTreeWidget*>(QStringLiteral("Tree_Ndef"));
    ASSERT_NE(tree, nullptr);
    ASSERT_GT(tree->topLevelItemCount(), 0);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        EXPECT_FALSE(translated.contains((*it)->text(0)))
            << "the NDEF tree shows \"" << (*it)->text(0).toStdString() << "\" in English";
    EXPECT_TRUE(roles.contains(QStringLiteral("Seriennummer"))) << roles.join(u',').toStdString();
    EXPECT_TRUE(roles.contains(QStringLiteral("Nutzdaten"))) << roles.join(u',').toStdString();
}

// Arbitrary bytes as "Orvanta.ini", read by the main window's LoadSettings
// over marks that start in any state. Checked: nothing crashes; a field read
// sets its mark unless it is exactly "0"; a file that ends before the sixth
// field leaves "Terminal" and "ASCII" checked; exactly one of "ASCII" and
// "HEX" is checked; a Window entry is checked unless all four Window fields
// read "0" (then start-up shows no child window); and start-up's choice of
// the child window then leaves at most one Window mark.
#include "shell/MDIForm_main.h"
#include "shell/SettingsFile.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzQtApp.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/ScriptedDevice.h"

#include <QAction>
#include <QBuffer>

#include <cstdlib>
#include <memory>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// One main window for all inputs; its marks are set afresh for each.
struct MainWindow {
    ScriptedDevice device;
    MainWindowRig rig{device};
    MDIForm_main& window = rig.Create();

    std::array<QAction*, 6> Entries()
    {
        return {window.mnu_ShowTerminaWindow,
                window.mnu_ShowMifareUltraLightWindow,
                window.mnu_ShowAllCards,
                window.mnu_ShowAccessControl,
                window.mnu_Terminal_BlackBackround,
                window.mnu_ASCCI};
    }
};

std::vector<bool> ReadFields(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return SettingsFile::ReadFields(buffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    EnsureQtApplication();
    static MainWindow* main = new MainWindow;
    MDIForm_main& window = main->window;
    const auto entries = main->Entries();

    // The first byte gives the marks before the read (HEX from its own bit,
    // so both can even start checked or clear); the rest is the file.
    FuzzInput in(bytes, size);
    const std::uint8_t before = in.Byte();
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i]->setChecked((before >> i & 1) != 0);
    window.mnu_HEX->setChecked((before & 0x40) != 0);
    const ByteBuffer rest = in.Rest();
    const QByteArray file(reinterpret_cast<const char*>(rest.data()),
                          static_cast<qsizetype>(rest.size()));

    QByteArray copy = file;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    window.LoadSettingsFrom(buffer);

    const std::vector<bool> zero = ReadFields(file);
    Require(zero.size() <= entries.size());
    const bool complete = zero.size() == entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool fallback = !complete && (i == 0 || i == 5);
        const bool expected = fallback ? true : i < zero.size() ? !zero[i] : (before >> i & 1) != 0;
        Require(entries[i]->isChecked() == expected);
    }
    Require(window.mnu_ASCCI->isChecked() != window.mnu_HEX->isChecked());

    bool anyWindow = false;
    for (std::size_t i = 0; i < 4; ++i)
        anyWindow |= entries[i]->isChecked();
    Require(anyWindow || (complete && zero[0] && zero[1] && zero[2] && zero[3]));

    // Start-up's last step: the first checked Window entry is shown.
    for (int i = 0; i < MDIForm_main::ChildWindowCount; ++i) {
        if (entries[static_cast<std::size_t>(i)]->isChecked()) {
            window.ShowChildWindow(static_cast<MDIForm_main::ChildWindow>(i));
            break;
        }
    }
    int windowMarks = 0;
    for (std::size_t i = 0; i < 4; ++i)
        windowMarks += entries[i]->isChecked() ? 1 : 0;
    Require(windowMarks == (anyWindow ? 1 : 0));
    return 0;
}

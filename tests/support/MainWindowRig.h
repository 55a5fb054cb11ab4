#pragma once

// The main window over a device of the test's choosing (the in-process
// board, a pseudo-terminal, a scripted device), as a test drives it: the link
// and the reader over that device, message boxes the test answers, the window
// made when the test asks for it with the child windows it names.
#include "link/ReaderCommands.h"
#include "link/UsbLink.h"
#include "shell/MDIForm_main.h"
#include "tests/support/FakeWorkbench.h" // ScriptedMessageBoxes

#include <QAction>
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

// How long a test waits for what a loaded machine (maybe a sanitizer build)
// does late but does.
constexpr int RigGenerousMs = 30000;

// A child window's factory that makes the real window.
template <typename Window>
ChildWindowFactory FactoryOf()
{
    return [](Workbench& workbench, QWidget* parent) -> QWidget* {
        return new Window(workbench, parent);
    };
}

// A child window's factory that makes an empty widget, for the Window
// entries a test only switches to.
inline ChildWindowFactory BlankWindow()
{
    return [](Workbench&, QWidget* parent) -> QWidget* { return new QWidget(parent); };
}

class MainWindowRig {
public:
    // The window's boxes are the scripted ones unless the test gives others
    // (the real boxes, to answer them by key).
    explicit MainWindowRig(FtDevice& device, MessageBoxes* boxes = nullptr)
        : link(device), reader(link), boxes_(boxes ? *boxes : messages)
    {
    }
    ~MainWindowRig() { window.reset(); }
    MainWindowRig(const MainWindowRig&) = delete;
    MainWindowRig& operator=(const MainWindowRig&) = delete;

    // The window, not yet loaded: no settings read, no link opened.
    MDIForm_main& Create(ChildWindowFactories factories = {})
    {
        window = std::make_unique<MDIForm_main>(link, reader, boxes_, std::move(factories));
        return *window;
    }
    // The window as the program starts it: made, then its settings loaded
    // (which opens the link when the settings say so).
    MDIForm_main& Start(ChildWindowFactories factories = {})
    {
        Create(std::move(factories)).Load();
        return *window;
    }
    // "Open Interface"; true when the link is open afterwards.
    bool Open()
    {
        window->OpenInterface();
        return window->IsLinkOpen();
    }
    // Shows a child window by its Window entry; the window shown as a Form
    // (null when none is shown or it is another kind).
    template <typename Form = QWidget>
    Form* Show(MDIForm_main::ChildWindow which)
    {
        window->ShowChildWindow(which);
        return qobject_cast<Form*>(window->ShownChildWindow());
    }
    // Presses a menu entry of the window, e.g. Press(&MDIForm_main::mnu_HEX).
    void Press(QAction* const MDIForm_main::*entry) { (window.get()->*entry)->trigger(); }
    // "Exit", and the window gone as when the program ends.
    void Exit()
    {
        Press(&MDIForm_main::mnu_Exit);
        window.reset();
    }
    // Waits until the condition holds, with a generous bound; true once it does.
    static bool WaitFor(const std::function<bool()>& condition, int timeoutMs = RigGenerousMs)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }

    UsbLink link;
    ReaderCommands reader;
    ScriptedMessageBoxes messages;
    std::unique_ptr<MDIForm_main> window;

private:
    MessageBoxes& boxes_;
};

// A working folder of the test's own, where the window keeps its settings
// file, and when asked the user's configuration folder inside it (where the
// chosen port is remembered); both are as before at the end.
class OwnWorkingFolder {
public:
    enum class Config { Kept, Inside };

    explicit OwnWorkingFolder(Config config = Config::Kept)
        : previous_(QDir::currentPath()), previousConfig_(qgetenv("XDG_CONFIG_HOME")),
          config_(config)
    {
        entered_ = dir_.isValid() && QDir::setCurrent(dir_.path());
        if (config_ == Config::Inside)
            qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toLocal8Bit());
    }
    ~OwnWorkingFolder()
    {
        QDir::setCurrent(previous_);
        if (config_ == Config::Inside)
            qputenv("XDG_CONFIG_HOME", previousConfig_);
    }
    OwnWorkingFolder(const OwnWorkingFolder&) = delete;
    OwnWorkingFolder& operator=(const OwnWorkingFolder&) = delete;

    // False when the folder could not be made or entered.
    bool Entered() const { return entered_; }
    QString Path() const { return dir_.path(); }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString previous_;
    QByteArray previousConfig_;
    Config config_;
    bool entered_ = false;
};

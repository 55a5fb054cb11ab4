#pragma once

#include <QApplication>
#include <cstdlib>

// One headless QApplication for the fuzz targets that build widgets, made at
// the first input and kept to the end of the process.
inline void EnsureQtApplication()
{
    if (QApplication::instance())
        return;
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "orvanta-fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

#include "bench/latency/WindowFigures.h"

#include "tests/support/ReaderSimProcess.h"

#include <QCoreApplication>
#include <QWidget>

std::string SetField(ReaderSimProcess& simulator, const std::vector<std::string>& kinds)
{
    if (!simulator.Command("remove all"))
        return "the simulator did not empty its field";
    for (const std::string& kind : kinds)
        if (!simulator.Command("place " + kind))
            return "the simulator did not place a " + kind + " card";
    return {};
}

void ShowWindow(QWidget& window)
{
    window.show();
    QCoreApplication::processEvents();
}

#pragma once
// Charts are graphics widgets: they need an application, which has no screen
// here. One for the whole test program, made by the first suite that asks,
// on the platform the batch runner draws its charts on.

#include "charts/ChartFile.h"
#include "charts/SystemFonts.h"

#include <QApplication>

namespace packetsim::test {

inline void EnsureChartApplication() {
    if (QApplication::instance() == nullptr) {
        UseOffscreenPlatform();
        static int argc = 1;
        static char name[] = "charts_tests";
        static char* argv[] = {name, nullptr};
        static QApplication application(argc, argv);
        ChooseOffscreenFont();
    }
}

} // namespace packetsim::test

// packetsim-batch: the model without a window, in reproducible replications.

#include "batch/BatchProgram.h"
#include "batch/BlockOutput.h"
#include "batch/RuntimeFolder.h"
#include "charts/ChartFile.h"
#include "charts/SystemFonts.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>

namespace {

// Only a chart needs the GUI classes, and then without a display; so does
// `check`, whose RTF reader fills a text document.
bool ChartAskedFor(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "check") == 0) {
        return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--chart") == 0 || std::strncmp(argv[i], "--chart=", 8) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    // Made before the application and removed after it.
    std::unique_ptr<packetsim::PrivateRuntimeFolder> runtimeFolder;
    std::unique_ptr<QCoreApplication> application;
    if (ChartAskedFor(argc, argv)) {
        runtimeFolder = std::make_unique<packetsim::PrivateRuntimeFolder>();
        packetsim::UseOffscreenPlatform();
        application = std::make_unique<QApplication>(argc, argv);
        packetsim::ChooseOffscreenFont();
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    std::ios::sync_with_stdio(false);
    packetsim::BlockOutput blocks(stdout);
    std::ostream output(&blocks);
    return packetsim::RunBatchProgram(QCoreApplication::arguments(), output, std::cerr,
                                      packetsim::SystemEnvironment(std::cerr));
}

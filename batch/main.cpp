// packetsim-batch: the model without a window, in reproducible replications.

#include "batch/BatchProgram.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    std::ios::sync_with_stdio(false);
    return packetsim::RunBatchProgram(QCoreApplication::arguments(), std::cout, std::cerr,
                                      packetsim::SystemEnvironment(std::cerr));
}

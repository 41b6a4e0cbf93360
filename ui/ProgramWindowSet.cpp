#include "ui/ProgramWindowSet.h"

#include "ui/FieldsChangedNote.h"
#include "ui/MainWindow.h"
#include "ui/QtTranslations.h"
#include "ui/ReportRecovery.h"
#include "ui/ReportRecoveryCommand.h"
#include "ui/Resources.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"

#include <QApplication>
#include <QStatusBar>

namespace packetsim {

ProgramWindowSet::ProgramWindowSet(RunSession& session, const ProgramSetUp& setUp)
    : main_(setUp.formats ? std::make_unique<MainWindow>(session, *setUp.formats)
                          : std::make_unique<MainWindow>(session)) {
    flowChart_ = std::make_unique<TForm2>();
    TForm1& client = main_->form1();
    client.setFlowChart(flowChart_.get());
    Form1 = &client;
    fieldsNote_ = new FieldsChangedNote(client, *main_->statusBar(), main_.get());
    if (!setUp.recoveryFolder.isEmpty()) {
        recovery_ = std::make_unique<ReportRecovery>(setUp.recoveryFolder);
        recoveryCommand_ = new ReportRecoveryCommand(*recovery_, client, *main_->fileMenu(),
                                                     *main_->statusBar(), main_.get());
    }
}

// The windows go before the recovery they write to.
ProgramWindowSet::~ProgramWindowSet() {
    Form1 = nullptr;
    flowChart_.reset();
    main_.reset();
}

TForm1& ProgramWindowSet::form1() const {
    return main_->form1();
}

void SetUpApplication(QApplication& application, const QString& version) {
    // Named here rather than taken from argv[0], so that --version and the
    // data folders say the same whatever the file is called.
    QApplication::setApplicationName(QStringLiteral("packetsim"));
    QApplication::setApplicationVersion(version);
    QApplication::setWindowIcon(ApplicationIcon());
    InstallQtTranslations(application);
}

} // namespace packetsim

#include "ui/MainWindow.h"

#include "course/VariantFile.h"
#include "ui/AssignmentWindow.h"
#include "ui/CheckWindow.h"
#include "ui/Documents.h"
#include "ui/HandlerGuard.h"
#include "ui/MechanicsCommands.h"
#include "ui/Presentation.h"
#include "ui/ReportProvenance.h"
#include "ui/RunChartsWindow.h"
#include "ui/RunRecorder.h"
#include "ui/RunSession.h"
#include "ui/RunStatusText.h"
#include "ui/SeriesWindow.h"
#include "ui/TForm1.h"
#include "ui/TheoryWindow.h"
#include "ui/WindowKeys.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>

namespace packetsim {

MainWindow::MainWindow(RunSession& session, QWidget* parent) : MainWindow(session, std::nullopt, parent) {}

MainWindow::MainWindow(RunSession& session, const LocaleFormats& formats, QWidget* parent)
    : MainWindow(session, std::optional<LocaleFormats>(formats), parent) {}

MainWindow::MainWindow(RunSession& session, const std::optional<LocaleFormats>& formats, QWidget* parent)
    : QMainWindow(parent), session_(session),
      form1_(formats ? new TForm1(session, *formats, this) : new TForm1(session, this)),
      mechanics_(new MechanicsCommands(session, *form1_, this)), recorder_(new RunRecorder(session, this)),
      provenance_(new ReportProvenance(session, *form1_, QCoreApplication::applicationVersion(), this)) {
    setObjectName(QStringLiteral("MainWindow"));
    setCentralWidget(form1_);
    title_ = form1_->windowTitle();
    setWindowTitle(title_);
    // The main window keeps its fixed size; the bars only add height.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    buildFileMenu();
    buildExperimentsMenu();
    buildHelpMenu();
    runStatus_ = new QLabel(this);
    runStatus_->setObjectName(QStringLiteral("RunStatus"));
    // The seed can be selected and copied (its context menu). It takes no
    // focus, so that Tab still circles the client area only, and no control
    // is left that a click reaches and Tab never does.
    runStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    runStatus_->setFocusPolicy(Qt::NoFocus);
    // However long the line, the window keeps its width.
    runStatus_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(runStatus_, 1);
    statusBar()->setSizeGripEnabled(false);
    showRunStatus();
    connect(&session_, &RunSession::runStarted, this, &MainWindow::showRunStatus);
    connect(form1_, &TForm1::reportSaved, this, [this](const QString& path) {
        statusBar()->showMessage(QStringLiteral("Отчёт сохранён в файле %1")
                                     .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())),
                                 15000);
    });
    placeOnScreen();
    new CommandKeysFirst(*this);
}

MainWindow::~MainWindow() = default;

// The menu owns the new action. The caller connects it, since the receivers differ: some commands
// go to the form, others to this window.
QAction* MainWindow::addCommand(QMenu* menu, const char* name, const QString& text,
                                const QKeySequence& keys) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    return action;
}

void MainWindow::buildFileMenu() {
    fileMenu_ = menuBar()->addMenu(QStringLiteral("&Файл"));
    connect(addCommand(fileMenu_, "actOpenVariant", QStringLiteral("&Открыть вариант…"), QKeySequence::Open),
            &QAction::triggered, this, &MainWindow::chooseVariantFile);
    connect(addCommand(fileMenu_, "actSaveReport", QStringLiteral("&Сохранить отчет в файле"),
                       QKeySequence::Save),
            &QAction::triggered, form1_, &TForm1::Button1Click);
    fileMenu_->addSeparator();
    // The teacher's: students' reports proved by running them again.
    connect(addCommand(fileMenu_, "actCheckWorks", QStringLiteral("&Проверить работы…"),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)),
            &QAction::triggered, this, &MainWindow::showCheckWindow);
    fileMenu_->addSeparator();
    connect(addCommand(fileMenu_, "actExit", QStringLiteral("В&ыход"), QKeySequence(Qt::CTRL | Qt::Key_Q)),
            &QAction::triggered, form1_, &TForm1::btnExitClick);
}

void MainWindow::buildExperimentsMenu() {
    experimentsMenu_ = menuBar()->addMenu(QStringLiteral("&Опыты"));
    connect(addCommand(experimentsMenu_, "actSeries", QStringLiteral("&Серия прогонов…"),
                       QKeySequence(Qt::CTRL | Qt::Key_E)),
            &QAction::triggered, this, &MainWindow::showSeries);
    connect(addCommand(experimentsMenu_, "actRunCharts", QStringLiteral("&Графики прогона…"),
                       QKeySequence(Qt::CTRL | Qt::Key_G)),
            &QAction::triggered, this, &MainWindow::showRunCharts);
    repeatRun_ = addCommand(experimentsMenu_, "actRepeatRun", QStringLiteral("&Повторить прогон"),
                            QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(repeatRun_, &QAction::triggered, form1_, &TForm1::repeatRunClick);
    recordParameters_ =
        addCommand(experimentsMenu_, "actRecordParameters", QStringLiteral("&Записывать параметры в отчёт"),
                   QKeySequence(Qt::CTRL | Qt::Key_P));
    recordParameters_->setCheckable(true);
    connect(recordParameters_, &QAction::toggled, this,
            [this](bool on) { provenance_->setAlwaysRecording(on); });
    experimentsMenu_->addSeparator();
    mechanics_->addTo(*experimentsMenu_);
}

void MainWindow::buildHelpMenu() {
    helpMenu_ = menuBar()->addMenu(QStringLiteral("&Справка"));
    connect(addCommand(helpMenu_, "actAssignment", QStringLiteral("&Задание"), QKeySequence(Qt::Key_F1)),
            &QAction::triggered, this, &MainWindow::showAssignment);
    connect(
        addCommand(helpMenu_, "actTheory", QStringLiteral("&Теория"), QKeySequence(Qt::SHIFT | Qt::Key_F1)),
        &QAction::triggered, this, &MainWindow::showTheory);
    connect(addCommand(helpMenu_, "actAbout", QStringLiteral("&О программе"),
                       QKeySequence(Qt::CTRL | Qt::Key_F1)),
            &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::chooseVariantFile() {
    Guarded([this] {
        const QString path =
            QFileDialog::getOpenFileName(this, QStringLiteral("Открыть вариант"), QString(),
                                         QStringLiteral("Варианты (*.variant);;Все файлы (*)"));
        if (!path.isEmpty()) {
            openVariant(LoadVariantFile(path));
        }
    });
}

void MainWindow::showCheckWindow() {
    if (checkWindow_ == nullptr) {
        checkWindow_ = new CheckWindow(this);
    }
    checkWindow_->show();
    checkWindow_->raise();
    checkWindow_->activateWindow();
}

void MainWindow::openVariant(const Variant& variant) {
    form1_->enterParameters(variant.parameters);
    provenance_->setVariant(variant);
    form1_->setReportOwner(variant.student.id, variant.student.name);
    // The variant's own stream, so that the checker needs only where in it each run began.
    session_.reseed(variant.seed);
    showRunStatus();
    if (series_ != nullptr) {
        series_->followVariant(variant);
    }
    // With a variant the lines are written whatever the switch says.
    recordParameters_->setChecked(true);
    recordParameters_->setEnabled(false);
    const Student& student = variant.student;
    const QString who =
        student.group.isEmpty() ? student.name : student.name + QStringLiteral(", ") + student.group;
    setWindowTitle(title_ + QStringLiteral(" — ") + who);
    if (variantStatus_ == nullptr) {
        variantStatus_ = new QLabel(this);
        variantStatus_->setObjectName(QStringLiteral("VariantStatus"));
        variantStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        variantStatus_->setFocusPolicy(Qt::NoFocus);
        statusBar()->addPermanentWidget(variantStatus_);
    }
    // The window keeps its width: the student's name and id, cut to a part
    // of the bar that leaves the seed readable; all of it in the tool tip.
    const QString brief = QStringLiteral("%1 (%2)").arg(student.name, student.id);
    variantStatus_->setText(
        variantStatus_->fontMetrics().elidedText(brief, Qt::ElideMiddle, width() * 2 / 5));
    variantStatus_->setToolTip(
        QStringLiteral("Вариант: %1 (%2), %3").arg(who, student.id, variant.assignment));
}

// The window is created on first use and kept, but the file is read again at every call, so edits
// to it show up. The cast from QWidget is valid because assignment_ is set only here, always to an
// AssignmentWindow.
void MainWindow::showAssignment() {
    Guarded([this] {
        auto* window = static_cast<AssignmentWindow*>(assignment_);
        if (window == nullptr) {
            window = new AssignmentWindow(this);
            assignment_ = window;
        }
        // Reads before showing: when the file is missing the user gets the notice alone, and a
        // window not yet open stays hidden. Exceptions from the reading end in Guarded.
        if (!window->reload()) {
            ShowNotice(AssignmentMissingNotice);
            return;
        }
        window->show();
        window->raise();
        window->activateWindow();
    });
}

RunChartsWindow& MainWindow::runCharts() {
    if (runCharts_ == nullptr) {
        runCharts_ = new RunChartsWindow(session_, *recorder_, form1_->formats(), this);
    }
    return *runCharts_;
}

SeriesWindow& MainWindow::series() {
    if (series_ == nullptr) {
        series_ = new SeriesWindow(*form1_, this);
        series_->setReportProvenance(provenance_);
        if (const std::optional<Variant>& variant = provenance_->variant()) {
            series_->followVariant(*variant);
        }
    }
    return *series_;
}

TheoryWindow& MainWindow::theory() {
    if (theory_ == nullptr) {
        theory_ = new TheoryWindow(*form1_, this);
    }
    return *theory_;
}

void MainWindow::showTheory() {
    TheoryWindow& window = theory();
    window.refresh();
    window.show();
    window.raise();
    window.activateWindow();
}

void MainWindow::showSeries() {
    SeriesWindow& window = series();
    window.show();
    window.raise();
    window.activateWindow();
}

void MainWindow::showRunCharts() {
    RunChartsWindow& window = runCharts();
    window.show();
    window.raise();
    window.activateWindow();
}

// Not modal: the model goes on and the window stays usable while it is open.
void MainWindow::showAbout() {
    auto* box =
        new QMessageBox(QMessageBox::Information, QStringLiteral("О программе"),
                        QStringLiteral("packetsim %1\n\n"
                                       "Имитационная (вероятностная) модель системы передачи "
                                       "пакетов с промежуточным накопителем: учебная программа.\n\n"
                                       "Qt %2")
                            .arg(QCoreApplication::applicationVersion(), QString::fromLatin1(qVersion())),
                        QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("AboutBox"));
    // Its text can be selected and copied from the keyboard, and read out
    // when Tab reaches it.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        text->setFocusPolicy(Qt::StrongFocus);
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void MainWindow::showRunStatus() {
    const RunStreams& streams = session_.streams();
    runStatus_->setText(RunStatusText(streams));
    repeatRun_->setEnabled(streams.lastRun().has_value());
}

void MainWindow::placeOnScreen() {
    if (const QScreen* where = screen()) {
        // The size has to be final before rect() is used. On a free area of 1920 by 1040 at the
        // origin, a window of 800 by 600 goes to 560, 220: centre 959, 519 minus 399, 299.
        adjustSize();
        move(where->availableGeometry().center() - rect().center());
    }
}

} // namespace packetsim

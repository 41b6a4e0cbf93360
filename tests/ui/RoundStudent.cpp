// A student at the window, for the course round: the program's windows built
// as packetsim builds them, the student's variant opened through «Файл →
// Открыть вариант…» (its file dialog answered with the path), then the steps
// named on the command line done as a student does them with the mouse. It
// works in the current directory, where the save puts the report, and prints
// the path of each report it saves.
//
//     ui_round_student VARIANT STEP...
//
// Steps:
//   field:NAME=TEXT  the field NAME (edEP, edT1...) given the text, as typed
//   run              «С т а р т» with 1 ms a tick, and the run waited for to its report
//   save             «Сохранить отчет в файле»
//   series:TASK[xRUNS]  «Опыты → Серия прогонов…», task TASK of the variant
//                    chosen in «Задание» (for a task of repeated runs, its
//                    choice of RUNS runs; for another, RUNS runs a point
//                    typed over the task's when given), «Пуск», the series
//                    waited for, «Добавить в отчёт»
//
// A step is a word and a function in Steps below; its argument follows the
// colon. The series window's widgets are reached as tests/ui/SeriesWindowDriver.h
// reaches them.
//
// Any error box or notice fails it (exit status 1), as does a run that does
// not end within three minutes; a bad command line gives 2.

#include "BoxRecorder.h"
#include "SeriesWindowDriver.h"
#include "WindowFixture.h"
#include "course/VariantFile.h"
#include "ui/MainWindow.h"
#include "ui/ProgramWindowSet.h"
#include "ui/SeriesTasks.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

using namespace packetsim;

namespace {

constexpr int RunDeadlineMs = 180'000; // 20 s as a rule; a loaded machine stretches the ticks
constexpr int SeriesDeadlineMs = 300'000;

struct AtTheWindow {
    const ProgramWindowSet& windows;
    Variant variant;   // what the window opened, for the tasks' plans
    QStringList saved; // the reports' paths, in the order saved

    TForm1& form1() const { return windows.form1(); }
    template <class Control> Control& control(const char* name) const {
        auto* found = windows.main().findChild<Control*>(QString::fromLatin1(name));
        if (found == nullptr) {
            qFatal("the window has no %s", name);
        }
        return *found;
    }
};

// The open dialog the command is about to show, answered with `path` as a
// student picks the file and clicks «Открыть».
bool OpenThroughTheMenu(AtTheWindow& student, const QString& path) {
    bool answered = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name =
            dialog != nullptr ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (name != nullptr && name->isVisible()) {
            // Typed into the name field, which has the focus, as a student types it.
            name->setText(path);
            static_cast<QDialog*>(dialog)->accept(); // the dialog's own check of the name, as «Открыть»
            answered = true;
            poll.stop();
        }
    });
    poll.start();
    student.control<QAction>("actOpenVariant").trigger();
    return answered;
}

bool Run(AtTheWindow& student, const QString&) {
    student.control<QLineEdit>("edTemp").setText(QStringLiteral("0,001"));
    student.control<QPushButton>("btnStart").click();
    auto& stop = student.control<QPushButton>("btnStop");
    return test::WaitFor([&] { return !stop.isEnabled() && !student.form1().timerEnabled(); }, RunDeadlineMs);
}

bool Type(AtTheWindow& student, const QString& argument) {
    const QString name = argument.section(u'=', 0, 0);
    auto* field = student.windows.form1().findChild<QLineEdit*>(name);
    if (field == nullptr) {
        std::fprintf(stderr, "ui_round_student: no field %s\n", qPrintable(name));
        return false;
    }
    field->setText(argument.section(u'=', 1));
    return true;
}

bool Save(AtTheWindow& student, const QString&) {
    const qsizetype before = student.saved.size();
    student.control<QPushButton>("Button1").click();
    return student.saved.size() == before + 1;
}

bool Series(AtTheWindow& student, const QString& argument) {
    bool taskOk = false;
    const int task = argument.section(u'x', 0, 0).toInt(&taskOk);
    bool runsOk = true;
    const int runs = argument.contains(u'x') ? argument.section(u'x', 1).toInt(&runsOk) : 0; // 0: not given
    // «Задание» lists the variant's choices in this order, a task of repeated
    // runs once for each of its counts.
    const std::vector<SeriesTaskChoice> choices = SeriesTaskChoices(student.variant.tasks, u',');
    const auto choice = std::find_if(choices.begin(), choices.end(), [&](const SeriesTaskChoice& choice) {
        return choice.task == task && (!choice.runs || runs == 0 || choice.runs == runs);
    });
    if (!taskOk || !runsOk || runs < 0 || choice == choices.end()) {
        std::fprintf(stderr, "ui_round_student: the variant has no task %s\n", qPrintable(argument));
        return false;
    }
    student.control<QAction>("actSeries").trigger();
    SeriesWindow& window = student.windows.main().series();
    auto& box = test::SeriesWidget<QComboBox>(window, "SeriesTask");
    const auto index = static_cast<int>(choice - choices.begin());
    if (box.count() != static_cast<int>(choices.size()) + 1 || box.itemText(index) != choice->label) {
        std::fprintf(stderr, "ui_round_student: «Задание» offers no «%s»\n", qPrintable(choice->label));
        return false;
    }
    box.setCurrentIndex(index);
    if (runs > 0 && !choice->runs) {
        test::SetRunsPerPoint(window, runs);
    }
    if (window.currentTask() != task) {
        std::fprintf(stderr, "ui_round_student: the fields do not hold task %d\n", task);
        return false;
    }
    test::SeriesWidget<QPushButton>(window, "SeriesStart").click();
    if (!window.running() ||
        !test::WaitFor([&] { return !window.running() && window.result().has_value(); }, SeriesDeadlineMs)) {
        return false;
    }
    test::SeriesWidget<QPushButton>(window, "SeriesReport").click();
    window.close();
    return true;
}

using Step = std::function<bool(AtTheWindow&, const QString& argument)>;

const std::map<QString, Step>& Steps() {
    static const std::map<QString, Step> steps{
        {QStringLiteral("field"), Type},
        {QStringLiteral("run"), Run},
        {QStringLiteral("save"), Save},
        {QStringLiteral("series"), Series},
    };
    return steps;
}

} // namespace

int main(int argc, char** argv) {
    // Qt's own dialog, whose widgets take the answer, whatever the platform offers.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication application(argc, argv);
    SetUpApplication(application, QStringLiteral(PACKETSIM_VERSION));
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: ui_round_student VARIANT STEP...\n");
        return 2;
    }
    for (const QString& step : arguments.mid(1)) {
        if (Steps().count(step.section(u':', 0, 0)) == 0) {
            std::fprintf(stderr, "ui_round_student: no step «%s»\n", qPrintable(step));
            return 2;
        }
    }
    int boxes = 0;
    const test::BoxRecorder recorder([&boxes](test::BoxKind, const QString& text) {
        std::fprintf(stderr, "ui_round_student: box: %s\n", qPrintable(text));
        ++boxes;
    });
    // As main builds them, the regional settings the user's; the report kept
    // against a crash beside the student's files rather than in the user's data.
    RunSession session(std::nullopt);
    const ProgramWindowSet windows(
        session, {.recoveryFolder = QDir::current().filePath(QStringLiteral(".recovery")), .formats = {}});
    windows.main().show();
    AtTheWindow student{windows, {}, {}};
    QObject::connect(&windows.form1(), &TForm1::reportSaved,
                     [&student](const QString& path) { student.saved << path; });
    // Opened, the status bar names the student.
    if (!OpenThroughTheMenu(student, QFileInfo(arguments[0]).absoluteFilePath()) || boxes > 0 ||
        windows.main().findChild<QLabel*>(QStringLiteral("VariantStatus")) == nullptr) {
        std::fprintf(stderr, "ui_round_student: the variant was not opened\n");
        return 1;
    }
    student.variant = LoadVariantFile(arguments[0]);
    for (const QString& step : arguments.mid(1)) {
        if (!Steps().at(step.section(u':', 0, 0))(student, step.section(u':', 1)) || boxes > 0) {
            std::fprintf(stderr, "ui_round_student: step «%s» failed\n", qPrintable(step));
            return 1;
        }
    }
    for (const QString& path : student.saved) {
        std::printf("%s\n", QFileInfo(path).absoluteFilePath().toLocal8Bit().constData());
    }
    return boxes > 0 ? 1 : 0;
}

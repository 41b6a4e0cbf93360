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
//
// A step is a word and a function in Steps below; its argument follows a
// colon (a series step, say "series:capacityP", would open «Опыты → Серия
// прогонов…», choose the task's parameter, press «Пуск», wait for the end and
// press «Добавить в отчёт», with tests/ui/SeriesWindowDriver.h).
//
// Any error box or notice fails it (exit status 1), as does a run that does
// not end within a minute; a bad command line gives 2.

#include "BoxRecorder.h"
#include "WindowFixture.h"
#include "ui/MainWindow.h"
#include "ui/ProgramWindowSet.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>

using namespace packetsim;

namespace {

constexpr int RunDeadlineMs = 60'000;

struct Student {
    const ProgramWindowSet& windows;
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
bool OpenThroughTheMenu(Student& student, const QString& path) {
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

bool Run(Student& student, const QString&) {
    student.control<QLineEdit>("edTemp").setText(QStringLiteral("0,001"));
    student.control<QPushButton>("btnStart").click();
    auto& stop = student.control<QPushButton>("btnStop");
    return test::WaitFor([&] { return !stop.isEnabled() && !student.form1().timerEnabled(); }, RunDeadlineMs);
}

bool Type(Student& student, const QString& argument) {
    const QString name = argument.section(u'=', 0, 0);
    auto* field = student.windows.form1().findChild<QLineEdit*>(name);
    if (field == nullptr) {
        std::fprintf(stderr, "ui_round_student: no field %s\n", qPrintable(name));
        return false;
    }
    field->setText(argument.section(u'=', 1));
    return true;
}

bool Save(Student& student, const QString&) {
    const qsizetype before = student.saved.size();
    student.control<QPushButton>("Button1").click();
    return student.saved.size() == before + 1;
}

using Step = std::function<bool(Student&, const QString& argument)>;

const std::map<QString, Step>& Steps() {
    static const std::map<QString, Step> steps{
        {QStringLiteral("field"), Type},
        {QStringLiteral("run"), Run},
        {QStringLiteral("save"), Save},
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
    Student student{windows, {}};
    QObject::connect(&windows.form1(), &TForm1::reportSaved,
                     [&student](const QString& path) { student.saved << path; });
    if (!OpenThroughTheMenu(student, QFileInfo(arguments[0]).absoluteFilePath())) {
        std::fprintf(stderr, "ui_round_student: the open dialog did not appear\n");
        return 1;
    }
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

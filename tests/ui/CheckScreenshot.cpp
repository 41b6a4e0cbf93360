// Draws the README's picture of «Проверка работ» from the real window under
// a display (xvfb-run): a group of four students whose folder holds a genuine
// report of two runs, one with a figure edited, a neighbour's report handed
// in as one's own and a report without its provenance line, checked.
//   ui_check_screenshot OUT_FILE

#include "BoxRecorder.h"
#include "ScreenshotSupport.h"
#include "course/CourseVariants.h"
#include "course/Provenance.h"
#include "experiments/Replication.h"
#include "richtext/RtfWriter.h"
#include "text/LocaleFormats.h"
#include "ui/CheckWindow.h"
#include "ui/MainWindow.h"
#include "ui/RunSession.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>

using namespace packetsim;

namespace {

constexpr const char* SecretHex = "5ec2e7c0ffee00112233445566778899aabbccddeeff00112233445566778899";

// A run of the student's variant as the window reports it: decimal commas, and its provenance line.
QStringList WindowReport(const Variant& variant, std::uint64_t run, std::uint64_t drawn,
                         bool withLine = true) {
    const RunResult result = RunReplicationAt(
        {variant.parameters, QDateTime(QDate(2027, 1, 3), QTime(10, 5))}, run, variant.seed, drawn);
    QStringList lines = result.reportLines;
    for (qsizetype k = 1; k < lines.size(); ++k) {
        lines[k].replace(u'.', u',');
    }
    lines[13].replace(QString::number(result.modelTime), QString::number(result.modelTime - 1));
    if (withLine) {
        lines << ProvenanceLine({variant.parameters, false, variant.seed, run, drawn,
                                 VariantMark{variant.student.id, variant.assignment, variant.attempt},
                                 QStringLiteral("1.0.0")});
    }
    return lines;
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Rtf(const QStringList& lines) {
    QTextDocument document;
    document.setPlainText(lines.join(u'\n'));
    return WriteRtf(document);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_check_screenshot OUT_FILE\n");
        return 2;
    }
    const packetsim::test::BoxRecorder boxes(packetsim::test::BoxRecorder::ToStandardError());
    QTemporaryDir root(QDir::temp().filePath(QStringLiteral("Курс-XXXXXX")));
    const QDir course(root.path());
    const QByteArray rosterText = QStringLiteral("ID;ФИО;Группа\n2021001;Иванов Иван;ИВТ-21\n"
                                                 "2021002;Петрова Анна;ИВТ-21\n2021003;Сидоров Пётр;ИВТ-21\n"
                                                 "2021004;Кузнецова Мария;ИВТ-21\n")
                                      .toUtf8();
    Roster roster = ReadRoster(rosterText);
    const CourseVariants variants =
        DeriveVariants(DefaultVariantTemplate(), CourseSecret(QByteArray::fromHex(SecretHex)), roster);
    const Variant& ivanov = variants.variants[0];
    const Variant& petrova = variants.variants[1];
    const Variant& kuznetsova = variants.variants[3];
    course.mkpath(QStringLiteral("работы/ИВТ-21"));
    const QDir works(course.filePath(QStringLiteral("работы/ИВТ-21")));
    const QStringList genuine = WindowReport(ivanov, 1, 0) + WindowReport(ivanov, 2, 5400);
    QStringList edited = WindowReport(petrova, 1, 0) + WindowReport(petrova, 2, 5100);
    const qsizetype equals = edited[21].indexOf(u'=');
    edited[21] = edited[21].left(equals + 1) + QStringLiteral(" 1,50"); // report 2, the mean queue of A
    const bool written =
        Write(course.filePath(QStringLiteral("группа ИВТ-21.csv")), rosterText) &&
        Write(course.filePath(QStringLiteral("курс.key")), SecretHex) &&
        Write(works.filePath(QStringLiteral("Отчет 03.01.2027 10-05-00 2021001 Иванов_Иван.rtf")),
              Rtf(genuine)) &&
        Write(works.filePath(QStringLiteral("Отчет 03.01.2027 11-20-00 2021002 Петрова_Анна.rtf")),
              Rtf(edited)) &&
        Write(works.filePath(QStringLiteral("Отчет 04.01.2027 09-15-00 2021003 Сидоров_Пётр.rtf")),
              Rtf(WindowReport(ivanov, 1, 0))) &&
        Write(works.filePath(QStringLiteral("2021004 Кузнецова отчёт.txt")),
              WindowReport(kuznetsova, 1, 0, false).join(QStringLiteral("\r\n")).toUtf8());
    if (!written) {
        std::fprintf(stderr, "ui_check_screenshot: the course's files could not be written\n");
        return 1;
    }

    RunSession session(20270103);
    MainWindow window(session, LocaleFormats::fromLocale(QLocale(QLocale::Russian, QLocale::Russia)));
    Form1 = &window.form1();
    window.findChild<QAction*>(QStringLiteral("actCheckWorks"))->trigger();
    auto* check = window.findChild<CheckWindow*>();
    check->setRosterFile(course.filePath(QStringLiteral("группа ИВТ-21.csv")));
    check->setSecretFile(course.filePath(QStringLiteral("курс.key")));
    check->addWorks({course.filePath(QStringLiteral("работы"))});
    check->move(0, 0);
    if (!check->start() || !RunUntil([check] { return !check->running(); }, 120000)) {
        return 1;
    }
    RunFor(300);
    const bool saved = check->grab().toImage().save(QString::fromLocal8Bit(argv[1]), "png");
    std::printf("%s %s, %zu rows\n", argv[1], saved ? "written" : "NOT WRITTEN", check->items().size());
    return saved ? 0 : 1;
}

// A course of thirty, end to end, with the real programs: the teacher makes
// the variants from a roster exported by an LMS (UTF-8 with BOM, ';'), each
// student opens theirs in the window, runs and saves, and the teacher's check
// calls every report genuine. Then, one by one, the forgeries a teacher meets
// and the word processors a report passes through, each made from a report
// the window saved, each with the verdict it earns.

#include "PrintQString.h"
#include "RoundPrograms.h"
#include "course/Provenance.h"
#include "course/ReportCheck.h"
#include "course/Roster.h"
#include "course/VariantFileName.h"
#include "richtext/CodePage.h"
#include "richtext/RtfReader.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTextDocument>

#include <cctype>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace packetsim::test {
namespace {

// Who does what in the window. Most run once at their variant's fields; a few
// run again after changing a field their task varies (Ёмкость P, task 2),
// which keeps the report theirs; two of those add a series' table for a task
// with «Серия прогонов» → «Добавить в отчёт» (the students the forgeries are
// made from add none, so that their files hold the reports alone).
QStringList StepsOf(std::size_t student) {
    QStringList steps{QStringLiteral("run")};
    if (student < 5) {
        steps << QStringLiteral("field:edEP=5") << QStringLiteral("run");
    }
    if (student == 3) {
        steps << QStringLiteral("series:2");
    } else if (student == 4) {
        steps << QStringLiteral("series:4x10");
    }
    return steps << QStringLiteral("save");
}

// The student whose variant file is swapped: theirs, given the numbers of the
// student below them, as one would edit it after seeing a neighbour's.
constexpr std::size_t SwappingStudent = 7;

struct Round {
    Roster roster;
    std::vector<QString> variantFiles;  // by the roster's order
    std::map<QString, QString> reports; // each student's saved report, by id
    QString swappedReport;              // saved by SwappingStudent from the swapped file
    QString variantsSaid;               // the variants command's standard output
    QString failure;                    // why the round could not be made; empty when it was
    double studentsSeconds = 0;         // the windows' part, wall clock
};

// The student's part of a report file's name, as the window writes it.
QString NamePart(const Student& student) {
    const auto safe = [](const QString& text) { return VariantFileName(text).chopped(8); };
    return safe(student.id) + u' ' + safe(student.name);
}

// A variant file's "key = value" line given another value; false when it has none.
bool ReplaceLine(QString& text, const QString& key, const QString& value) {
    QStringList lines = text.split(u'\n');
    bool found = false;
    for (QString& line : lines) {
        if (line.startsWith(key + QStringLiteral(" = "))) {
            line = key + QStringLiteral(" = ") + value;
            found = true;
        }
    }
    text = lines.join(u'\n');
    return found;
}

Round MakeRound() {
    Round round;
    QDir folder = RoundFolder();
    if (folder.exists() && !folder.removeRecursively()) {
        round.failure = QStringLiteral("the round's old folder cannot be removed");
        return round;
    }
    QDir().mkpath(folder.path());
    round.roster = LoadRoster(RosterFile());

    // The teacher's first command; the secret is made by it. (Where it also
    // writes the sheets and the key, a small key, "--key-runs 200", goes
    // here, to keep the round quick.)
    const Finished variants =
        RunBatch({QStringLiteral("variants"), QStringLiteral("--roster"), RosterFile(),
                  QStringLiteral("--secret-file"), SecretFile(), QStringLiteral("--out"),
                  folder.filePath(QStringLiteral("variants"))});
    if (variants.exitCode != 0) {
        round.failure = QStringLiteral("variants: ") + QString::fromUtf8(variants.err);
        return round;
    }
    round.variantsSaid = QString::fromUtf8(variants.out);
    for (const QString& name : VariantFileNames(round.roster)) {
        round.variantFiles.push_back(folder.filePath(QStringLiteral("variants/") + name));
    }

    std::vector<StudentSession> sessions;
    for (std::size_t k = 0; k < round.roster.students.size(); ++k) {
        sessions.push_back({folder.filePath(QStringLiteral("students/") + round.roster.students[k].id),
                            round.variantFiles[k], StepsOf(k)});
    }
    // The swapped file: the student's own id, name and group over the next one's numbers and seed.
    const Student& swapping = round.roster.students[SwappingStudent];
    bool found = true;
    QString swapped = QString::fromUtf8(ReadBytes(round.variantFiles[SwappingStudent + 1]));
    found = ReplaceLine(swapped, QStringLiteral("id"), swapping.id) && found;
    found = ReplaceLine(swapped, QStringLiteral("name"), swapping.name) && found;
    found = ReplaceLine(swapped, QStringLiteral("group"), swapping.group) && found;
    if (!found) {
        round.failure = QStringLiteral("the variant file has no id, name or group line");
        return round;
    }
    const QString swappedFile = folder.filePath(QStringLiteral("swapped/") + VariantFileName(swapping.id));
    QDir().mkpath(folder.filePath(QStringLiteral("swapped")));
    WriteBytes(swappedFile, swapped.toUtf8());
    sessions.push_back(
        {folder.filePath(QStringLiteral("swapped/window")), swappedFile, StepsOf(SwappingStudent)});

    QElapsedTimer clock;
    clock.start();
    const std::vector<SessionOutcome> outcomes = RunStudents(sessions);
    round.studentsSeconds = static_cast<double>(clock.elapsed()) / 1000;
    std::printf("the %zu windows took %.1f s\n", sessions.size(), round.studentsSeconds);
    for (std::size_t k = 0; k < outcomes.size(); ++k) {
        if (!outcomes[k].failure.isEmpty() || outcomes[k].reports.size() != 1) {
            round.failure = QStringLiteral("session %1 (%2): %3 reports; %4")
                                .arg(k)
                                .arg(sessions[k].variantFile)
                                .arg(outcomes[k].reports.size())
                                .arg(outcomes[k].failure);
            return round;
        }
        if (k < round.roster.students.size()) {
            round.reports[round.roster.students[k].id] = outcomes[k].reports.front();
        } else {
            round.swappedReport = outcomes[k].reports.front();
        }
    }
    return round;
}

const Round& TheRound() {
    static const Round round = MakeRound();
    return round;
}

// What the teacher hands the checker: the reports gathered into a folder.
QStringList HandedIn(const Round& round, const QString& folderName) {
    const QDir folder(RoundFolder().filePath(folderName));
    QDir().mkpath(folder.path());
    QStringList files;
    for (const Student& student : round.roster.students) {
        const QString& report = round.reports.at(student.id);
        const QString copy = folder.filePath(QFileInfo(report).fileName());
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(report, copy));
        files << copy;
    }
    return files;
}

TEST(CourseRoundOfThirty, EveryStudentsSavedReportIsGenuine) {
    const Round& round = TheRound();
    ASSERT_TRUE(round.failure.isEmpty()) << round.failure.toStdString();
    ASSERT_EQ(round.roster.students.size(), 30u);
    EXPECT_EQ(round.roster.students[13].name, QStringLiteral("Мельникова-Орлова Ксения Юрьевна"));
    EXPECT_EQ(round.roster.students[29].group, QStringLiteral("ПИ-32"));
    EXPECT_TRUE(round.variantsSaid.startsWith(QStringLiteral("30 variant files written to ")))
        << round.variantsSaid.toStdString();
    EXPECT_EQ(QDir(RoundFolder().filePath(QStringLiteral("variants")))
                  .entryList({QStringLiteral("*.variant")}, QDir::Files)
                  .size(),
              30);

    // (With the check's folder search: CheckReports({folder of the files}).)
    const QStringList files = HandedIn(round, QStringLiteral("handed-in"));
    std::map<QString, std::vector<QString>> reports; // each student's reports, in order
    // The gradebook stays beside the reports, for a look at a real one.
    for (const GradebookRow& row :
         CheckReports(files, RoundFolder().filePath(QStringLiteral("gradebook.csv")))) {
        // Every row, the series' tables' too where the check has them, genuine.
        const QString file = QFileInfo(row.file).fileName();
        EXPECT_EQ(row.verdict, QStringLiteral("genuine"))
            << file.toStdString() << " " << row.item.toStdString() << ": " << row.reason.toStdString();
        EXPECT_TRUE(row.reason.isEmpty()) << row.reason.toStdString();
        if (row.item.startsWith(QStringLiteral("report "))) {
            reports[row.student].push_back(row.item);
        }
    }
    ASSERT_EQ(reports.size(), 30u);
    for (std::size_t k = 0; k < round.roster.students.size(); ++k) {
        // The file says whose it is, and its reports agree.
        const Student& student = round.roster.students[k];
        const QString file = QFileInfo(round.reports.at(student.id)).fileName();
        EXPECT_TRUE(file.startsWith(QStringLiteral("Отчет ")) && file.endsWith(NamePart(student) + ".rtf"))
            << file.toStdString();
        const std::vector<QString> expected =
            k < 5 ? std::vector<QString>{QStringLiteral("report 1"), QStringLiteral("report 2")}
                  : std::vector<QString>{QStringLiteral("report 1")};
        EXPECT_EQ(reports[student.id], expected) << student.id.toStdString();
    }
}

// ---- What may happen to a report on its way to the teacher --------------
// Forgeries, and the word processors and editors it may pass through.

struct Row {
    QString student;
    QString verdict;
    QString reason;
    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.student.toStdString() << ' ' << row.verdict.toStdString() << " «" << row.reason.toStdString()
         << "»";
}

QString Text(const QByteArray& rtf) {
    QTextDocument document;
    ReadRtf(rtf, document);
    return document.toPlainText();
}

// The provenance of the last report in an RTF.
Provenance LastProvenance(const QByteArray& rtf) {
    const QStringList lines = TextLines(Text(rtf));
    for (qsizetype k = lines.size() - 1; k >= 0; --k) {
        if (IsProvenanceLine(lines[k])) {
            const ProvenanceReading reading = ReadProvenanceLine(lines[k]);
            EXPECT_TRUE(reading.provenance) << reading.reason.toStdString();
            return reading.provenance.value_or(Provenance{});
        }
    }
    ADD_FAILURE() << "no provenance line";
    return {};
}

// A treatment: from the round and a folder of its own, the file a student
// hands in; what the check must say of each report in it.
struct Treatment {
    const char* name;
    std::function<QString(const Round&, const QDir&)> make;
    std::function<std::vector<Row>(const Round&)> expected;
};

void PrintTo(const Treatment& treatment, std::ostream* out) {
    *out << treatment.name;
}

const Student& StudentAt(const Round& round, std::size_t k) {
    return round.roster.students.at(k);
}

// A copy of a student's report, under a name that says who hands it in.
QString HandIn(const QDir& folder, const QString& report, const Student& owner, const Student& submitter,
               const QByteArray& bytes) {
    QString name = QFileInfo(report).fileName();
    name.replace(NamePart(owner), NamePart(submitter));
    const QString path = folder.filePath(name);
    WriteBytes(path, bytes);
    return path;
}

// The first figure after the last `lineStart` (a line's beginning as the
// file writes it), one higher in its last digit, as an editor of the file
// would change it.
QByteArray EditLastFigure(QByteArray rtf, const QByteArray& lineStart) {
    const qsizetype line = rtf.lastIndexOf(lineStart);
    const qsizetype equals = line < 0 ? -1 : rtf.indexOf(" = ", line);
    if (equals < 0) {
        ADD_FAILURE() << "no figure after " << lineStart.toStdString();
        return rtf;
    }
    qsizetype end = equals + 3;
    while (end < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[end])) != 0 || rtf[end] == '.')) {
        ++end;
    }
    char& digit = rtf[end - 1];
    digit = digit == '9' ? '8' : static_cast<char>(digit + 1);
    return rtf;
}

// The file through LibreOffice Writer, saved with the filter (its name, and
// options after a colon) as a file of the suffix into `folder`.
QString Converted(const QString& file, const QString& filter, const QString& suffix, const QDir& folder) {
    QProcess process;
    // A profile of the round's own, so that parallel tests and a user's open Writer do not share one.
    const QString profile = RoundFolder().filePath(QStringLiteral("libreoffice-profile"));
    process.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=file://") + profile, QStringLiteral("--headless"),
                   QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), folder.path(), file});
    EXPECT_TRUE(process.waitForFinished(180'000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString out = folder.filePath(QFileInfo(file).completeBaseName() + u'.' + suffix);
    EXPECT_TRUE(QFileInfo::exists(out)) << process.readAllStandardOutput().toStdString();
    return out;
}

std::vector<Row> Genuine(const Student& student, int reports) {
    return std::vector<Row>(static_cast<std::size_t>(reports),
                            Row{student.id, QStringLiteral("genuine"), {}});
}

const QString SeedNotTheVariants =
    QStringLiteral("задание, вытягивание или зерно не те, что в варианте студента");

const Treatment Treatments[] = {
    {"OneFigureEdited",
     [](const Round& round, const QDir& folder) {
         // t2's mean in the second of two reports.
         const Student& student = StudentAt(round, 0);
         const QString& report = round.reports.at(student.id);
         return HandIn(folder, report, student, student, EditLastFigure(ReadBytes(report), "\nt2: "));
     },
     [](const Round& round) {
         return std::vector<Row>{{StudentAt(round, 0).id, QStringLiteral("genuine"), {}},
                                 {StudentAt(round, 0).id, QStringLiteral("edited"),
                                  QStringLiteral("не совпадают строки отчёта 8")}};
     }},
    {"OneFigureEditedInLibreOffice",
     [](const Round& round, const QDir& folder) {
         // Opened in Writer, the figure typed over, saved as RTF again; the flat
         // document format shows the text as Writer holds it.
         const Student& student = StudentAt(round, 0);
         QDir().mkpath(folder.filePath(QStringLiteral("fodt")));
         const QString fodt =
             Converted(round.reports.at(student.id), QStringLiteral("fodt"), QStringLiteral("fodt"),
                       QDir(folder.filePath(QStringLiteral("fodt"))));
         WriteBytes(fodt, EditLastFigure(ReadBytes(fodt), ">t2: "));
         return Converted(fodt, QStringLiteral("rtf"), QStringLiteral("rtf"), folder);
     },
     [](const Round& round) {
         return std::vector<Row>{{StudentAt(round, 0).id, QStringLiteral("genuine"), {}},
                                 {StudentAt(round, 0).id, QStringLiteral("edited"),
                                  QStringLiteral("не совпадают строки отчёта 8")}};
     }},
    {"NeighboursReportHandedInAsOnesOwn",
     [](const Round& round, const QDir& folder) {
         const QString& report = round.reports.at(StudentAt(round, 12).id);
         return HandIn(folder, report, StudentAt(round, 12), StudentAt(round, 11), ReadBytes(report));
     },
     [](const Round& round) {
         return std::vector<Row>{
             {StudentAt(round, 11).id, QStringLiteral("other-variant"),
              QStringLiteral("отчёт сделан по варианту студента ") + StudentAt(round, 12).id}};
     }},
    {"VariantFileSwappedBeforeTheRun",
     [](const Round& round, const QDir& folder) {
         // The window named the student the file names; its numbers are the neighbour's.
         const Student& student = StudentAt(round, SwappingStudent);
         return HandIn(folder, round.swappedReport, student, student, ReadBytes(round.swappedReport));
     },
     [](const Round& round) {
         return std::vector<Row>{
             {StudentAt(round, SwappingStudent).id, QStringLiteral("other-variant"), SeedNotTheVariants}};
     }},
    {"ProvenanceStudentChangedAndItsCodeMadeAgain",
     [](const Round& round, const QDir& folder) {
         // The check code is no secret: a forger can make it for the changed line.
         const Student& owner = StudentAt(round, 14);
         const Student& forger = StudentAt(round, 15);
         QByteArray bytes = ReadBytes(round.reports.at(owner.id));
         Provenance provenance = LastProvenance(bytes);
         const QByteArray oldCode = ProvenanceLine(provenance).section(u' ', -1).toLatin1();
         provenance.variant->studentId = forger.id;
         const QByteArray newCode = ProvenanceLine(provenance).section(u' ', -1).toLatin1();
         bytes.replace("student=" + owner.id.toLatin1(), "student=" + forger.id.toLatin1());
         bytes.replace(oldCode, newCode);
         return HandIn(folder, round.reports.at(owner.id), owner, forger, bytes);
     },
     [](const Round& round) {
         return std::vector<Row>{
             {StudentAt(round, 15).id, QStringLiteral("other-variant"), SeedNotTheVariants}};
     }},
    {"ProvenanceStudentChangedByHand",
     [](const Round& round, const QDir& folder) {
         const Student& owner = StudentAt(round, 16);
         const Student& forger = StudentAt(round, 17);
         QByteArray bytes = ReadBytes(round.reports.at(owner.id));
         bytes.replace("student=" + owner.id.toLatin1(), "student=" + forger.id.toLatin1());
         return HandIn(folder, round.reports.at(owner.id), owner, forger, bytes);
     },
     [](const Round& round) {
         return std::vector<Row>{
             {StudentAt(round, 17).id, QStringLiteral("unverifiable"),
              QStringLiteral("строка параметров повреждена: код проверки не сходится: строку изменили или "
                             "переписали с ошибкой")}};
     }},
    {"LibreOfficeRoundTripThroughDocx",
     [](const Round& round, const QDir& folder) {
         const Student& student = StudentAt(round, 1); // two reports
         const QString& report = round.reports.at(student.id);
         QDir().mkpath(folder.filePath(QStringLiteral("docx")));
         const QString docx = Converted(report, QStringLiteral("docx"), QStringLiteral("docx"),
                                        QDir(folder.filePath(QStringLiteral("docx"))));
         return Converted(docx, QStringLiteral("rtf"), QStringLiteral("rtf"), folder);
     },
     [](const Round& round) { return Genuine(StudentAt(round, 1), 2); }},
    {"LibreOfficeSavedAsText",
     [](const Round& round, const QDir& folder) {
         // UTF-8 with a BOM, as Writer saves «Текст».
         return Converted(round.reports.at(StudentAt(round, 1).id), QStringLiteral("txt:Text (encoded):UTF8"),
                          QStringLiteral("txt"), folder);
     },
     [](const Round& round) { return Genuine(StudentAt(round, 1), 2); }},
    {"CopiedIntoATextFileInWindows1251",
     [](const Round& round, const QDir& folder) {
         // The box's text pasted into Notepad on a Russian Windows and saved as it offers: ANSI, CRLF.
         const Student& student = StudentAt(round, 13);
         const QString& report = round.reports.at(student.id);
         const QString text = Text(ReadBytes(report)).replace(u'\n', QStringLiteral("\r\n"));
         QByteArray bytes;
         for (const QChar c : text) {
             bytes += DefaultCodePageByte(c.unicode());
         }
         const QString path = folder.filePath(QFileInfo(report).completeBaseName() + QStringLiteral(".txt"));
         WriteBytes(path, bytes);
         return path;
     },
     [](const Round& round) { return Genuine(StudentAt(round, 13), 1); }},
    {"TruncatedInTheLastProvenanceLine",
     [](const Round& round, const QDir& folder) {
         const Student& student = StudentAt(round, 2); // two reports: the first stays whole
         const QString& report = round.reports.at(student.id);
         const QByteArray bytes = ReadBytes(report);
         return HandIn(folder, report, student, student, bytes.left(bytes.lastIndexOf("seed=")));
     },
     [](const Round& round) {
         return std::vector<Row>{{StudentAt(round, 2).id, QStringLiteral("genuine"), {}},
                                 {StudentAt(round, 2).id, QStringLiteral("unverifiable"),
                                  QStringLiteral("строка параметров повреждена: строка кончилась раньше, чем "
                                                 "«seed=…»")}};
     }},
    {"ProvenanceLineLeftOut",
     [](const Round& round, const QDir& folder) {
         const Student& student = StudentAt(round, 6);
         const QString& report = round.reports.at(student.id);
         QByteArray bytes = ReadBytes(report);
         // The paragraph from its label to its check code, as a student deletes it in a word processor.
         const qsizetype inside = bytes.lastIndexOf("lambda1=");
         const qsizetype start = bytes.lastIndexOf("\\par", inside) + 4;
         const qsizetype end = bytes.indexOf("check=", inside) + 14;
         EXPECT_TRUE(inside > 0 && start > 4 && end > inside);
         bytes.remove(start, end - start);
         return HandIn(folder, report, student, student, bytes);
     },
     [](const Round& round) {
         return std::vector<Row>{{StudentAt(round, 6).id, QStringLiteral("unverifiable"),
                                  QStringLiteral("нет строки параметров прогона")}};
     }},
};

class CourseRoundHandedIn : public testing::TestWithParam<Treatment> {};

TEST_P(CourseRoundHandedIn, GetsItsVerdict) {
    const Round& round = TheRound();
    ASSERT_TRUE(round.failure.isEmpty()) << round.failure.toStdString();
    const QDir folder(
        RoundFolder().filePath(QStringLiteral("treated/") + QString::fromLatin1(GetParam().name)));
    QDir().mkpath(folder.path());
    const QString file = GetParam().make(round, folder);
    ASSERT_FALSE(HasFailure());
    std::vector<Row> rows;
    for (const GradebookRow& row : CheckReports({file})) {
        rows.push_back({row.student, row.verdict, row.reason});
    }
    EXPECT_EQ(rows, GetParam().expected(round));
}

INSTANTIATE_TEST_SUITE_P(OneByOne, CourseRoundHandedIn, testing::ValuesIn(Treatments),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace packetsim::test

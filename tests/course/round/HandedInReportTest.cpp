// What may happen to a student's report on its way to the teacher, one case
// at a time, each made from a report the window saved in the round: the
// forgeries a teacher meets, and the word processors and editors it may pass
// through, each with the verdict it earns.

#include "PrintQString.h"
#include "RoundPrograms.h"
#include "TheRound.h"
#include "course/Provenance.h"
#include "course/ReportCheck.h"
#include "richtext/CodePage.h"
#include "richtext/RtfReader.h"

#include <QFileInfo>
#include <QProcess>
#include <QTextDocument>

#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace packetsim::test {
namespace {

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
// hands in; what the check must say of each report and table in it.
struct Treatment {
    const char* name;
    // What the check says of each of the file's tables (it has TablesPerStudent
    // of them, added before its reports).
    const char* tables;
    std::function<QString(const Round&, const QDir&)> make;
    std::function<std::vector<Row>(const Round&)> expected;
    // Where the first table is edited: what its reason names; the others are `tables`.
    const char* firstTableEdited = nullptr;
};

void PrintTo(const Treatment& treatment, std::ostream* out) {
    *out << treatment.name;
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
    {"OneFigureEdited", "genuine",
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
    {"OneFigureEditedInLibreOffice", "genuine",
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
    {"NeighboursReportHandedInAsOnesOwn", "other-variant",
     [](const Round& round, const QDir& folder) {
         const QString& report = round.reports.at(StudentAt(round, 12).id);
         return HandIn(folder, report, StudentAt(round, 12), StudentAt(round, 11), ReadBytes(report));
     },
     [](const Round& round) {
         return std::vector<Row>{
             {StudentAt(round, 11).id, QStringLiteral("other-variant"),
              QStringLiteral("отчёт сделан по варианту студента ") + StudentAt(round, 12).id}};
     }},
    {"VariantFileSwappedBeforeTheRun", "other-variant",
     [](const Round& round, const QDir& folder) {
         // The window named the student the file names; its numbers are the neighbour's.
         const Student& student = StudentAt(round, SwappingStudent);
         return HandIn(folder, round.swappedReport, student, student, ReadBytes(round.swappedReport));
     },
     [](const Round& round) {
         return std::vector<Row>{
             {StudentAt(round, SwappingStudent).id, QStringLiteral("other-variant"), SeedNotTheVariants}};
     }},
    {"ProvenanceStudentChangedAndItsCodeMadeAgain", "unverifiable",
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
    {"ProvenanceStudentChangedByHand", "unverifiable",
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
    {"LibreOfficeRoundTripThroughDocx", "genuine",
     [](const Round& round, const QDir& folder) {
         const Student& student = StudentAt(round, 1); // two reports
         const QString& report = round.reports.at(student.id);
         QDir().mkpath(folder.filePath(QStringLiteral("docx")));
         const QString docx = Converted(report, QStringLiteral("docx"), QStringLiteral("docx"),
                                        QDir(folder.filePath(QStringLiteral("docx"))));
         return Converted(docx, QStringLiteral("rtf"), QStringLiteral("rtf"), folder);
     },
     [](const Round& round) { return Genuine(StudentAt(round, 1), 2); }},
    {"LibreOfficeSavedAsText", "genuine",
     [](const Round& round, const QDir& folder) {
         // UTF-8 with a BOM, as Writer saves «Текст».
         return Converted(round.reports.at(StudentAt(round, 1).id), QStringLiteral("txt:Text (encoded):UTF8"),
                          QStringLiteral("txt"), folder);
     },
     [](const Round& round) { return Genuine(StudentAt(round, 1), 2); }},
    {"LibreOfficeSavedAsTextInWindows1251", "genuine",
     [](const Round& round, const QDir& folder) {
         return Converted(round.reports.at(StudentAt(round, 1).id),
                          QStringLiteral("txt:Text (encoded):MS_1251"), QStringLiteral("txt"), folder);
     },
     [](const Round& round) { return Genuine(StudentAt(round, 1), 2); }},
    {"TableCellEditedInATextFile", "genuine",
     [](const Round& round, const QDir& folder) {
         // Saved as text, then the first cell of a row of the first table typed over.
         const QString file =
             Converted(round.reports.at(StudentAt(round, 1).id), QStringLiteral("txt:Text (encoded):UTF8"),
                       QStringLiteral("txt"), folder);
         QByteArray bytes = ReadBytes(file);
         const QByteArray row = "\n" + QStringLiteral("сумма длин очередей A").toUtf8() + '\n';
         const qsizetype cell = bytes.indexOf(row);
         EXPECT_GT(cell, 0);
         bytes[cell + row.size()] = bytes[cell + row.size()] == '9' ? '8' : '9';
         WriteBytes(file, bytes);
         return file;
     },
     [](const Round& round) { return Genuine(StudentAt(round, 1), 2); },
     "«сумма длин очередей A» × «Ёмкость P = 5»"},
    {"CopiedIntoATextFileInWindows1251", "genuine",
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
    {"TruncatedInTheLastProvenanceLine", "genuine",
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
    {"ProvenanceLineLeftOut", "genuine",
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
    std::vector<QString> tables;
    QString firstTableReason;
    for (const GradebookRow& row : CheckReports({file})) {
        if (row.item.startsWith(QStringLiteral("report "))) {
            rows.push_back({row.student, row.verdict, row.reason});
        } else {
            firstTableReason = tables.empty() ? row.reason : firstTableReason;
            tables.push_back(row.verdict);
        }
    }
    EXPECT_EQ(rows, GetParam().expected(round));
    std::vector<QString> expectedTables(TablesPerStudent, QString::fromLatin1(GetParam().tables));
    if (GetParam().firstTableEdited != nullptr) {
        expectedTables.front() = QStringLiteral("edited");
        EXPECT_TRUE(firstTableReason.contains(QString::fromUtf8(GetParam().firstTableEdited)))
            << firstTableReason.toStdString();
    }
    EXPECT_EQ(tables, expectedTables);
}

INSTANTIATE_TEST_SUITE_P(OneByOne, CourseRoundHandedIn, testing::ValuesIn(Treatments),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace packetsim::test

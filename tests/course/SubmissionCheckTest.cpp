// A check of handed-in work over files and folders, in-process: which works
// a folder gives and in which order, what stands as a row of its own (a file
// too large, a link out of the folder, a folder too deep, the works beyond
// the bound), the verdicts of the reports found, and a check cancelled.
#include "course/SubmissionCheck.h"

#include "PrintQString.h"
#include "course/Gradebook.h"
#include "course/Provenance.h"
#include "experiments/Replication.h"
#include "support/RaisesAppError.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

// Plain text only: the RTF side is richtext/'s, tested with the batch's check and the window.
std::optional<QString> Utf8Text(QByteArrayView bytes, QString& reason) {
    const QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar(0))) {
        reason = QStringLiteral("не текст");
        return std::nullopt;
    }
    return text;
}

struct Row {
    QString file;
    QString student;
    QString item;
    Verdict verdict;
    QString reason;
    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.file.toStdString() << ',' << row.student.toStdString() << ',' << row.item.toStdString() << ','
         << VerdictName(row.verdict) << ',' << row.reason.toStdString();
}

class SubmissionCheckTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        Roster roster;
        roster.students = {{QStringLiteral("2021001"), QStringLiteral("Иванов Иван"), QString(), 2},
                           {QStringLiteral("2021002"), QStringLiteral("Петрова Анна"), QString(), 3}};
        course_ = MakeSubmissionCourse(std::move(roster), CourseSecret(QByteArray(32, 'k')),
                                       DefaultVariantTemplate());
    }

    QString path(const QString& name) const { return root_.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(name)).path()));
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void link(const QString& target, const QString& name) const {
        ASSERT_TRUE(QFile::link(path(target), path(name))) << name.toStdString();
    }

    // Run `run` of student k's variant, `drawn` uniforms into their stream: the report and its line.
    QByteArray report(std::size_t k, std::uint64_t run, std::uint64_t drawn) const {
        const Variant& variant = course_.course.variants[k];
        const RunResult result = RunReplicationAt({variant.parameters, {}}, run, variant.seed, drawn);
        EXPECT_TRUE(result.finished());
        const Provenance provenance{variant.parameters,
                                    false,
                                    variant.seed,
                                    run,
                                    drawn,
                                    VariantMark{variant.student.id, variant.assignment, variant.attempt},
                                    QStringLiteral("1.0.0")};
        return (result.reportLines.join(u'\n') + u'\n' + ProvenanceLine(provenance) + u'\n').toUtf8();
    }
    QByteArray edited(std::size_t k) const {
        QString text = QString::fromUtf8(report(k, 1, 0));
        QStringList lines = text.split(u'\n');
        lines[3] = lines[3].left(lines[3].indexOf(u'=') + 1) + QStringLiteral(" 99.99"); // past any store
        return lines.join(u'\n').toUtf8();
    }

    std::vector<Row> rows(const SubmissionCheck& check) const {
        std::vector<Row> found;
        for (const CheckedItem& item : check.items) {
            found.push_back({QString(item.file).remove(QDir::fromNativeSeparators(root_.path()) + u'/'),
                             item.student, item.item, item.verdict, item.reason});
        }
        return found;
    }
    std::vector<QString> places(const std::vector<SubmissionFile>& files) const {
        std::vector<QString> found;
        for (const SubmissionFile& file : files) {
            found.push_back(QString(file.path).remove(QDir::fromNativeSeparators(root_.path()) + u'/') +
                            (file.refusal.isEmpty() ? QString() : QStringLiteral(": ") + file.refusal));
        }
        return found;
    }

    QTemporaryDir root_;
    SubmissionCourse course_;
};

TEST_F(SubmissionCheckTest, AFolderGivesItsWorksInOrderAndEachOddPlaceAsARowOfItsOwn) {
    write("works/2021002 b.txt", report(1, 1, 0) + report(1, 2, 3000));
    write("works/B/2021001.TXT", edited(0));
    write("works/a/deeper/notes.txt", "Заметки без отчёта");
    write("works/2021001 picture.png", report(0, 1, 0)); // not a work's name
    write("works/.2021001.txt", report(0, 1, 0));        // hidden: a system's, not a student's
    write("works/C.rtf", QByteArray(3, '\0'));
    ASSERT_TRUE(QFile(path("works/big.txt")).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile(path("works/big.txt")).resize(SubmissionLimits{}.maxFileBytes + 1));

    // Names ignoring case first: «a» before «B», which text compared as it is would put after it.
    const std::vector<SubmissionFile> files = FindSubmissionFiles({path("works")});
    EXPECT_EQ(places(files), (std::vector<QString>{"works/2021002 b.txt", "works/a/deeper/notes.txt",
                                                   "works/B/2021001.TXT", "works/big.txt", "works/C.rtf"}));

    const SubmissionCheck check = CheckSubmissions(files, course_, Utf8Text);
    EXPECT_FALSE(check.cancelled);
    EXPECT_EQ(check.filesDone, files.size());
    const Verdict unverifiable = Verdict::Unverifiable;
    EXPECT_EQ(rows(check), (std::vector<Row>{
                               {"works/2021002 b.txt", "2021002", "report 1", Verdict::Genuine, ""},
                               {"works/2021002 b.txt", "2021002", "report 2", Verdict::Genuine, ""},
                               {"works/a/deeper/notes.txt", "", "", unverifiable, "в файле нет отчёта"},
                               {"works/B/2021001.TXT", "2021001", "report 1", Verdict::Edited,
                                "не совпадают строки отчёта 4"},
                               {"works/big.txt", "", "", unverifiable, "файл больше 16 МиБ"},
                               {"works/C.rtf", "", "", unverifiable, "не текст"},
                           }));
}

// Symbolic links and a pipe, as Linux makes them (on Windows QFile::link makes shortcuts, files of their
// own).
TEST_F(SubmissionCheckTest, LinksOutOfTheFolderAndPipesAreNeverRead) {
    write("works/2021002 b.txt", report(1, 1, 0));
    write("works/a/2021001.txt", report(0, 1, 0));
    write("outside/2021001.txt", report(0, 1, 0));
    link("outside/2021001.txt", "works/out.txt");
    link("outside", "works/away");
    link("works/2021002 b.txt", "works/within.txt");
    link("works", "works/a/loop"); // inside the folder: not followed, its works are found where they stand
    link("works/none.txt", "works/nowhere.txt");
    // Read, a pipe would wait for a writer for ever.
    ASSERT_EQ(QProcess::execute(QStringLiteral("mkfifo"), {path("works/pipe.txt")}), 0);

    const std::vector<SubmissionFile> files = FindSubmissionFiles({path("works")});
    EXPECT_EQ(places(files),
              (std::vector<QString>{"works/2021002 b.txt", "works/a/2021001.txt",
                                    "works/away: ссылка ведёт за пределы папки: не проверена",
                                    "works/nowhere.txt: ссылка никуда не ведёт: не проверена",
                                    "works/out.txt: ссылка ведёт за пределы папки: не проверена",
                                    "works/pipe.txt: не обычный файл: не прочитан",

                                    "works/within.txt"}));
    const Verdict unverifiable = Verdict::Unverifiable;
    EXPECT_EQ(rows(CheckSubmissions(files, course_, Utf8Text)),
              (std::vector<Row>{
                  {"works/2021002 b.txt", "2021002", "report 1", Verdict::Genuine, ""},
                  {"works/a/2021001.txt", "2021001", "report 1", Verdict::Genuine, ""},
                  {"works/away", "", "", unverifiable, "ссылка ведёт за пределы папки: не проверена"},
                  {"works/nowhere.txt", "", "", unverifiable, "ссылка никуда не ведёт: не проверена"},
                  {"works/out.txt", "", "", unverifiable, "ссылка ведёт за пределы папки: не проверена"},
                  {"works/pipe.txt", "", "", unverifiable, "не обычный файл: не прочитан"},
                  // Its name is no student's: the provenance names whose it is.
                  {"works/within.txt", "2021002", "report 1", Verdict::Genuine, ""},
              }));
    // Named by itself, the pipe is not read either.
    const std::vector<CheckedItem> named =
        CheckSubmissionFile({path("works/pipe.txt"), {}}, course_, Utf8Text);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].reason, QStringLiteral("не обычный файл: не прочитан"));
}

TEST_F(SubmissionCheckTest, TheSearchStopsAtItsBounds) {
    write("works/1.txt", "");
    write("works/2.txt", "");
    write("works/3/4.txt", "");
    write("works/3/5/6.txt", "");
    write("works/7.txt", "");
    write("single.txt", "");
    struct Bounded {
        SubmissionLimits limits;
        std::vector<QString> found;
    };
    const Bounded cases[] = {
        {{.maxDepth = 1},
         {"works/1.txt", "works/2.txt", "works/3/4.txt", "works/3/5: папка глубже 1 уровней: не просмотрена",
          "works/7.txt", "single.txt"}},
        {{.maxFiles = 3},
         {"works/1.txt", "works/2.txt", "works/3/4.txt",
          "works: в папке больше 3 работ: остальные 2 не проверены", "single.txt"}},
        // Seven entries: four files and two folders below the one named, and 6.txt.
        {{.maxEntries = 6}, {"works: в папке больше 6 файлов и папок: она не проверена", "single.txt"}},
        {{.maxEntries = 7},
         {"works/1.txt", "works/2.txt", "works/3/4.txt", "works/3/5/6.txt", "works/7.txt", "single.txt"}},
    };
    for (const Bounded& bounded : cases) {
        EXPECT_EQ(places(FindSubmissionFiles({path("works"), path("single.txt")}, bounded.limits)),
                  bounded.found);
    }
    // A path that is no folder is taken as it is; reading it says what is wrong.
    const std::vector<SubmissionFile> missing = FindSubmissionFiles({path("missing.rtf")});
    ASSERT_EQ(missing.size(), 1u);
    const std::vector<CheckedItem> items = CheckSubmissionFile(missing[0], course_, Utf8Text);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].verdict, Verdict::Unverifiable);
    EXPECT_TRUE(items[0].reason.startsWith(QStringLiteral("файл не читается: ")))
        << items[0].reason.toStdString();
}

TEST_F(SubmissionCheckTest, ACancelledCheckKeepsTheWorksCheckedBefore) {
    write("works/1 2021001.txt", report(0, 1, 0));
    write("works/2 2021001.txt", report(0, 1, 0) + report(0, 2, 2500));
    write("works/3 2021002.txt", report(1, 1, 0));
    const std::vector<SubmissionFile> files = FindSubmissionFiles({path("works")});
    ASSERT_EQ(files.size(), 3u);

    // Set after the first work: the second is never read.
    std::atomic<bool> cancel = false;
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    int reads = 0;
    const DocumentTextReader counting = [&reads](QByteArrayView bytes, QString& reason) {
        ++reads;
        return Utf8Text(bytes, reason);
    };
    SubmissionControl control{&cancel, [&](std::size_t done, std::size_t total) {
                                  progress.emplace_back(done, total);
                                  cancel = true;
                              }};
    const SubmissionCheck first = CheckSubmissions(files, course_, counting, control);
    EXPECT_TRUE(first.cancelled);
    EXPECT_EQ(first.filesDone, 1u);
    EXPECT_EQ(first.files, 3u);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(progress, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 3}}));
    ASSERT_EQ(first.items.size(), 1u);
    EXPECT_EQ(first.items[0].verdict, Verdict::Genuine);

    // Set while a work is read: none of its reports is a row, as if it were never begun.
    cancel = false;
    const DocumentTextReader cancelling = [&cancel](QByteArrayView bytes, QString& reason) {
        cancel = true;
        return Utf8Text(bytes, reason);
    };
    EXPECT_TRUE(CheckSubmissionFile(files[1], course_, cancelling, &cancel).empty());
    const SubmissionCheck none = CheckSubmissions(files, course_, cancelling, {&cancel, {}});
    EXPECT_TRUE(none.cancelled);
    EXPECT_TRUE(none.items.empty());
    EXPECT_EQ(none.filesDone, 0u);

    // Not cancelled, the same works give every row.
    cancel = false;
    const SubmissionCheck whole = CheckSubmissions(files, course_, Utf8Text, {&cancel, {}});
    EXPECT_FALSE(whole.cancelled);
    EXPECT_EQ(whole.filesDone, 3u);
    EXPECT_EQ(whole.items.size(), 4u);
}

TEST_F(SubmissionCheckTest, TheCourseIsLoadedWithoutMakingASecret) {
    write("roster.csv", "ID,ФИО\n2021001,Иванов Иван\n");
    write("course.key", QByteArray(32, 'k').toHex());
    const SubmissionCourse loaded = LoadSubmissionCourse(path("roster.csv"), path("course.key"), QString());
    ASSERT_EQ(loaded.course.variants.size(), 1u);
    EXPECT_EQ(loaded.byId.at(QStringLiteral("2021001")), &loaded.course.variants[0]);
    // The same student in the same course: the same variant as the one made in SetUp.
    EXPECT_EQ(loaded.course.variants[0].seed, course_.course.variants[0].seed);
    EXPECT_TRUE(RaisesAppError([&] { LoadSubmissionCourse(path("roster.csv"), path("none.key"), QString()); },
                               ErrorKind::FileNotOpened));
    EXPECT_FALSE(QFile::exists(path("none.key")));
    EXPECT_TRUE(RaisesAppError([&] { LoadSubmissionCourse(path("none.csv"), path("course.key"), QString()); },
                               ErrorKind::FileNotOpened));
}

TEST(Gradebook, QuotesTheCellsThatNeedItAndNamesTheVerdicts) {
    const std::vector<CheckedItem> items{
        {"a.rtf", "2021001", "report 1", Verdict::Genuine, "", std::nullopt, 0},
        {"b, c.rtf", "2021002", "report 2", Verdict::OtherVariant, "отчёт \"чужой\"", std::nullopt, 0},
        {"d.txt", "", "", Verdict::Unverifiable, "строка 1\nстрока 2", std::nullopt, 0},
        {"e.txt", "2021003", "report 1", Verdict::Edited, "не совпадают строки отчёта 4, 5", std::nullopt, 0},
    };
    EXPECT_EQ(GradebookCsv(items, false).toStdString(),
              "file,student,item,verdict,reason\n"
              "a.rtf,2021001,report 1,genuine,\n"
              "\"b, c.rtf\",2021002,report 2,other-variant,\"отчёт \"\"чужой\"\"\"\n"
              "d.txt,,,unverifiable,\"строка 1\nстрока 2\"\n"
              "e.txt,2021003,report 1,edited,\"не совпадают строки отчёта 4, 5\"\n");
}

} // namespace
} // namespace packetsim::test

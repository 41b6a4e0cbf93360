// «Проверить работы…», driven as a teacher would: the roster, the secret and
// a folder of handed-in reports that the window itself saved for a student's
// variant, one of them edited; the verdicts in the table, the gradebook
// saved, a check cancelled, and the errors of the files at fault, none of
// which shows the secret. With a key, the grades and the feedback sheets,
// each file the same as packetsim-batch check writes from the same folder.

#include "ui/CheckWindow.h"

#include "MainWindowFixture.h"
#include "course/CourseVariants.h"
#include "course/DefaultTemplate.h"
#include "richtext/DocumentText.h"
#include "richtext/RtfReader.h"
#include "support/RaisesAppError.h"
#include "ui/GradebookTable.h"
#include "ui/GradesSummary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

namespace packetsim::test {
namespace {

constexpr const char* SecretHex = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
constexpr const char* RosterText = "ID,ФИО,Группа\n"
                                   "2021001,Иванов Иван,ИВТ-21\n"
                                   "2021002,Петрова Анна,ИВТ-21\n";
// A key of two tasks for Иванов and one for Петрова, as a teacher's spreadsheet keeps it.
constexpr const char* KeyText =
    "student,name,group,task,parameter,value,figure,runs,mean,low,high\n"
    "2021001,Иванов Иван,ИВТ-21,2,capacityP,5,reservePercent,10000,12.5,12.3,12.7\n"
    "2021001,Иванов Иван,ИВТ-21,3,lambda1,0.1,meanQueueA,10000,40,39.5,40.5\n"
    "2021002,Петрова Анна,ИВТ-21,2,capacityP,5,reservePercent,10000,11.5,11.3,11.7\n";

struct Batch {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A document reader that holds a check at its second work until the test
// lets go, so that the check can be cancelled while it is under way.
class HeldSecondRead {
  public:
    DocumentTextReader reader() {
        return [this](QByteArrayView bytes, QString& reason) {
            if (++reads_ == 2) {
                while (!released_) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
            return DocumentText(bytes, reason);
        };
    }
    bool holding() const { return reads_ == 2; }
    void letGo() { released_ = true; }

    // Lets go when it ends: made after the window, it ends first, whatever
    // fails, or the window's worker would wait for ever.
    struct LetGo {
        HeldSecondRead& held;
        ~LetGo() { held.letGo(); }
    };
    LetGo letGoAtEnd() { return LetGo{*this}; }

  private:
    std::atomic<int> reads_ = 0;
    std::atomic<bool> released_ = false;
};

class CheckWindowTest : public MainWindowTest {
  protected:
    QString path(const QString& name) const { return QDir(dir()).filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(name)).path()));
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    // The course's files, and Иванов's variant as the variants command gives it: short runs of 40 packets
    // (fewer, and no variant would move its reserve share across task 2).
    Variant writeCourse() {
        write("roster.csv", RosterText);
        write("course.key", SecretHex);
        const QByteArray rules = DefaultTemplateText().toByteArray() + "packets = 40\n";
        write("template.txt", rules);
        Roster roster;
        roster.students = {{"2021001", "Иванов Иван", "ИВТ-21", 2}, {"2021002", "Петрова Анна", "ИВТ-21", 3}};
        return DeriveVariants(ReadVariantTemplate(rules), CourseSecret(QByteArray::fromHex(SecretHex)),
                              roster)
            .variants[0];
    }

    // The course, and two runs of its first variant as the window saves them,
    // handed in under works/ as they are and as an edited copy in works/копия/:
    // the saved RTF's name.
    QString writeSavedAndEdited() {
        const QString saved = saveTwoRuns(writeCourse());
        const QByteArray rtf = read(saved);
        write("works/" + saved, rtf);
        write("works/копия/2021001 исправленный.rtf", Edited(rtf));
        return saved;
    }

    // Two runs of the variant in the window, saved as the window saves them: the RTF's name.
    QString saveTwoRuns(const Variant& variant) {
        main().openVariant(variant);
        setClientField("edTemp", QStringLiteral("0,001"));
        for (int run = 0; run < 2; ++run) {
            QTest::mouseClick(find<QPushButton>("btnStart"), Qt::LeftButton);
            EXPECT_TRUE(WaitFor([&] { return clientRunFinished(); }, 60000));
        }
        command("actSaveReport")->trigger();
        const QStringList saved = QDir(dir()).entryList({QStringLiteral("Отчет *.rtf")}, QDir::Files);
        EXPECT_EQ(saved.size(), 1);
        return saved.value(0);
    }

    // The mean queue of A in the second report changed, as an editor would change it.
    static QByteArray Edited(const QByteArray& rtf) {
        QTextDocument document;
        ReadRtf(rtf, document);
        const QString queueLine =
            document.toPlainText().split(u'\n').filter(QStringLiteral("длина очередей A")).last();
        const QByteArray figure = queueLine.section(u'=', 1).trimmed().toUtf8();
        QByteArray edited = rtf;
        const qsizetype at = edited.lastIndexOf(figure);
        EXPECT_GT(at, 0);
        edited.replace(at, figure.size(), figure == "9,99" ? "9,98" : "9,99");
        return edited;
    }

    CheckWindow& openCheckWindow() {
        boxes.clear(); // the start-up's, in a folder without the assignment
        command("actCheckWorks")->trigger();
        auto* window = main().findChild<CheckWindow*>();
        window->setTemplateFile(path("template.txt"));
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Проверка работ"));
        EXPECT_FALSE(window->isModal());
        return *window;
    }
    void checkTo(CheckWindow& window) {
        ASSERT_TRUE(window.start());
        ASSERT_TRUE(WaitFor([&] { return !window.running(); }, 120000));
    }
    static QStringList tableRow(CheckWindow& window, int row) {
        auto* table = window.findChild<QTableWidget*>(QStringLiteral("CheckTable"));
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) {
            cells << table->item(row, column)->text();
        }
        // The file as the system writes paths ("\\" on Windows), compared in "/".
        cells[0] = QDir::fromNativeSeparators(cells[0]);
        return cells;
    }
    static QStringList tableHeads(CheckWindow& window) {
        auto* table = window.findChild<QTableWidget*>(QStringLiteral("CheckTable"));
        QStringList heads;
        for (int column = 0; column < table->columnCount(); ++column) {
            heads << table->horizontalHeaderItem(column)->text();
        }
        return heads;
    }
    static bool enabled(CheckWindow& window, const char* button) {
        return window.findChild<QPushButton*>(QString::fromLatin1(button))->isEnabled();
    }
    // packetsim-batch check on the course's files and the works, with `options` before them.
    Batch batchCheck(const QStringList& options) const {
        QStringList arguments{
            "check",      "--roster",          path("roster.csv"), "--secret-file", path("course.key"),
            "--template", path("template.txt")};
        arguments << options << path("works");
        QProcess process;
        // From this program's folder: the fixture's working folder may be on another drive.
        process.start(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(PACKETSIM_BATCH_FROM_TESTS)),
            arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }
    QStringList folderFiles(const QString& name) const {
        return QDir(path(name)).entryList(QDir::Files, QDir::Name);
    }
    static QColor verdictGround(CheckWindow& window, int row) {
        return window.findChild<QTableWidget*>(QStringLiteral("CheckTable"))
            ->item(row, 3)
            ->background()
            .color();
    }
};

TEST_F(CheckWindowTest, ChecksAFolderOfTheWindowsReportsAndSavesTheGradebook) {
    createMainWindow(20270103);
    const QString saved = writeSavedAndEdited();
    write("works/заметки.txt", "Здесь нет отчёта");
    write("works/рисунок.png", "not a work");

    CheckWindow& window = openCheckWindow();
    window.setRosterFile(path("roster.csv"));
    window.setSecretFile(path("course.key"));
    // Dropped from a file manager, as a teacher who never types a path gives it; once only.
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(path("works")), QUrl(QStringLiteral("https://example.org/x.rtf"))});
    for (int drop = 0; drop < 2; ++drop) {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
        EXPECT_TRUE(event.isAccepted());
    }
    EXPECT_EQ(window.works(), QStringList{QDir::toNativeSeparators(path("works"))});
    checkTo(window);

    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    EXPECT_FALSE(window.cancelled());
    const QString student = QStringLiteral("2021001 Иванов Иван");
    const QString genuine = VerdictCaption(Verdict::Genuine);
    // By name, ignoring case, at each level: «заметки», the folder «копия», «Отчет …».
    ASSERT_EQ(window.items().size(), 5u);
    EXPECT_EQ(tableRow(window, 0),
              (QStringList{"works/заметки.txt", "", "—", VerdictCaption(Verdict::Unverifiable),
                           "в файле нет отчёта"}));
    EXPECT_EQ(tableRow(window, 1),
              (QStringList{"works/копия/2021001 исправленный.rtf", student, "отчёт 1", genuine, ""}));
    EXPECT_EQ(tableRow(window, 2),
              (QStringList{"works/копия/2021001 исправленный.rtf", student, "отчёт 2",
                           VerdictCaption(Verdict::Edited), "не совпадают строки отчёта 4"}));
    EXPECT_EQ(tableRow(window, 3), (QStringList{"works/" + saved, student, "отчёт 1", genuine, ""}));
    EXPECT_EQ(tableRow(window, 4), (QStringList{"works/" + saved, student, "отчёт 2", genuine, ""}));
    // The colour says it too, and tells the verdicts apart.
    EXPECT_EQ(verdictGround(window, 1), verdictGround(window, 3));
    EXPECT_NE(verdictGround(window, 1), verdictGround(window, 2));
    EXPECT_NE(verdictGround(window, 0), verdictGround(window, 1));
    EXPECT_NE(verdictGround(window, 0), verdictGround(window, 2));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("CheckSummary"))->text(),
              QStringLiteral("Проверено работ: 3; строк журнала 5: подлинных 3, изменённых 1, по чужому "
                             "варианту 0, не проверяемых 1."));
    EXPECT_EQ(window.findChild<QProgressBar*>(QStringLiteral("CheckProgress"))->value(), 1000);
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("CheckSave"))->isEnabled());

    window.saveGradebook(path("журнал.csv"));
    const QString works = QDir(dir()).filePath("works");
    EXPECT_EQ(QString::fromUtf8(read("журнал.csv")).split(u'\n'),
              (QStringList{"file,student,item,verdict,reason",
                           works + "/заметки.txt,,,unverifiable,в файле нет отчёта",
                           works + "/копия/2021001 исправленный.rtf,2021001,report 1,genuine,",
                           works + "/копия/2021001 исправленный.rtf,2021001,report 2,edited,"
                                   "не совпадают строки отчёта 4",
                           works + "/" + saved + ",2021001,report 1,genuine,",
                           works + "/" + saved + ",2021001,report 2,genuine,", ""}));
}

TEST_F(CheckWindowTest, ACancelledCheckShowsTheWorksCheckedBefore) {
    createMainWindow(20270103);
    const Variant ivanov = writeCourse();
    const QByteArray rtf = read(saveTwoRuns(ivanov));
    constexpr int Copies = 5;
    for (int k = 0; k < Copies; ++k) {
        write(QStringLiteral("works/%1 2021001.rtf").arg(k), rtf);
    }
    // The second work's reading waits until «Отмена» has been pressed.
    HeldSecondRead held;
    CheckWindow window(&main(), held.reader());
    const auto letGo = held.letGoAtEnd();
    window.setRosterFile(path("roster.csv"));
    window.setSecretFile(path("course.key"));
    window.setTemplateFile(path("template.txt"));
    window.addWorks({path("works")});
    window.show();
    ASSERT_TRUE(window.start());
    ASSERT_TRUE(WaitFor([&] { return held.holding(); }));
    auto* cancel = window.findChild<QPushButton*>(QStringLiteral("CheckCancel"));
    ASSERT_TRUE(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    held.letGo();
    ASSERT_TRUE(WaitFor([&] { return !window.running(); }));
    EXPECT_TRUE(window.cancelled());
    // The first work whole, nothing of the one read when the check was cancelled.
    ASSERT_EQ(window.items().size(), 2u);
    EXPECT_EQ(QFileInfo(window.items()[1].file).fileName(), QStringLiteral("0 2021001.rtf"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("CheckSummary"))->text(),
              QStringLiteral("Проверка отменена: проверено работ 1 из 5; строк журнала 2: подлинных 2, "
                             "изменённых 0, по чужому варианту 0, не проверяемых 0."));
    EXPECT_EQ(window.findChild<QProgressBar*>(QStringLiteral("CheckProgress"))->value(), 200);
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("CheckStart"))->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());

    // Checked again, every work is a row.
    checkTo(window);
    EXPECT_FALSE(window.cancelled());
    EXPECT_EQ(window.items().size(), 2u * Copies);
}

TEST_F(CheckWindowTest, AFileAtFaultIsTheWindowsErrorAndTheSecretIsNeverShownNorMade) {
    createMainWindow();
    writeCourse();
    write("works/1.txt", "");
    write("short.key", QByteArray(SecretHex).left(16));
    write("bad roster.csv", "ID,ФИО\n2021001,Иванов Иван\n2021001,Петрова Анна\n");
    CheckWindow& window = openCheckWindow();
    struct Fault {
        QString roster;
        QString secret;
        bool works;
        QString message; // a part of it
    };
    const Fault faults[] = {
        {"", "course.key", true, "Не выбран список студентов"},
        {"roster.csv", "", true, "Не выбран секретный файл курса"},
        {"roster.csv", "course.key", false, "Не выбраны работы"},
        {"bad roster.csv", "course.key", true, "Список студентов, строка 3"},
        {"roster.csv", "none.key", true, "Cannot open file"},
        {"roster.csv", "roster.csv", true, "Файл секрета курса «"},
        {"roster.csv", "short.key", true, "Файл секрета курса «"}, // the secret's first digits
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.message.toStdString());
        boxes.clear();
        window.setRosterFile(fault.roster.isEmpty() ? QString() : path(fault.roster));
        window.setSecretFile(fault.secret.isEmpty() ? QString() : path(fault.secret));
        if (fault.works && window.works().isEmpty()) {
            window.addWorks({path("works")});
        }
        if (!fault.works) {
            window.findChild<QListWidget*>(QStringLiteral("CheckWorks"))->clear();
        }
        if (window.start()) {
            ASSERT_TRUE(WaitFor([&] { return !window.running(); }));
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, BoxKind::Error);
        EXPECT_TRUE(boxes[0].text.contains(fault.message)) << boxes[0].text.toStdString();
        EXPECT_FALSE(boxes[0].text.contains(QLatin1String(SecretHex), Qt::CaseInsensitive));
        EXPECT_FALSE(boxes[0].text.contains(QLatin1String(SecretHex).left(8), Qt::CaseInsensitive));
        EXPECT_TRUE(window.items().empty());
    }
    EXPECT_FALSE(QFile::exists(path("none.key")));
}

// With the key, the table shows each table's task and points, and the
// gradebook, the grades and every student's sheet are the very files the
// batch writes from the same folder; without it again, the window is as it
// was, and its gradebook is the batch's without a key.
TEST_F(CheckWindowTest, GradesAgainstTheKeyAndSavesTheFilesTheBatchWrites) {
    createMainWindow(20270103);
    const QString saved = writeSavedAndEdited();
    write("key.csv", KeyText);

    CheckWindow& window = openCheckWindow();
    window.setRosterFile(path("roster.csv"));
    window.setSecretFile(path("course.key"));
    window.setKeyFile(path("key.csv"));
    window.addWorks({path("works")});
    EXPECT_FALSE(enabled(window, "CheckSaveGrades"));
    EXPECT_FALSE(enabled(window, "CheckSaveFeedback"));
    checkTo(window);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();

    EXPECT_EQ(tableHeads(window),
              (QStringList{"Файл", "Студент", "Работа", "Вердикт", "Задание", "Баллы", "Причина"}));
    ASSERT_EQ(window.items().size(), 4u);
    // Reports answer no task: their grade cells stay empty, the reason stays last.
    EXPECT_EQ(tableRow(window, 1),
              (QStringList{"works/копия/2021001 исправленный.rtf", "2021001 Иванов Иван", "отчёт 2",
                           VerdictCaption(Verdict::Edited), "", "", "не совпадают строки отчёта 4"}));
    ASSERT_TRUE(window.grades().has_value());
    EXPECT_EQ(window.grades()->tasks, (std::vector<int>{2, 3}));
    ASSERT_EQ(window.grades()->students.size(), 2u);
    const QString summary = window.findChild<QLabel*>(QStringLiteral("CheckSummary"))->text();
    EXPECT_EQ(summary.section(u'\n', 1), GradesSummary(*window.grades()));
    EXPECT_TRUE(summary.startsWith(QStringLiteral("Проверено работ: 2; строк журнала 4: подлинных 3")));
    EXPECT_TRUE(enabled(window, "CheckSaveGrades"));
    EXPECT_TRUE(enabled(window, "CheckSaveFeedback"));

    window.saveGradebook(path("журнал.csv"));
    window.saveGrades(path("оценки.csv"));
    window.saveFeedback(path("отзывы"));
    const Batch batch = batchCheck(
        {"--key", path("key.csv"), "--grades", path("оценки batch.csv"), "--feedback", path("отзывы batch")});
    ASSERT_EQ(batch.exitCode, 0) << batch.err.toStdString();
    EXPECT_TRUE(batch.out.startsWith("file,student,item,verdict,reason,task,grade\n"));
    EXPECT_EQ(read("журнал.csv"), batch.out);
    EXPECT_EQ(read("оценки.csv"), read("оценки batch.csv"));
    // A row for each student of the roster, in its order.
    QStringList students;
    for (const QString& line :
         QString::fromUtf8(read("оценки.csv")).split(u'\n', Qt::SkipEmptyParts).mid(1)) {
        students << line.section(u',', 0, 0);
    }
    EXPECT_EQ(students, (QStringList{"2021001", "2021002"}));
    const QStringList sheets{"2021001.feedback.rtf", "2021002.feedback.rtf"};
    EXPECT_EQ(folderFiles("отзывы"), sheets);
    EXPECT_EQ(folderFiles("отзывы batch"), sheets);
    for (const QString& sheet : sheets) {
        EXPECT_EQ(read("отзывы/" + sheet), read("отзывы batch/" + sheet)) << sheet.toStdString();
    }
    QTextDocument document;
    ReadRtf(read("отзывы/2021001.feedback.rtf"), document);
    for (const QString& expected : {QStringLiteral("Иванов Иван"), QStringLiteral("Задание 2: не зачтено"),
                                    QStringLiteral("Задание 3: не зачтено")}) {
        EXPECT_TRUE(document.toPlainText().contains(expected)) << expected.toStdString();
    }

    // Without the key, the same folder is checked as before and graded no more.
    window.setKeyFile(QString());
    checkTo(window);
    EXPECT_EQ(tableHeads(window), (QStringList{"Файл", "Студент", "Работа", "Вердикт", "Причина"}));
    EXPECT_FALSE(window.grades().has_value());
    EXPECT_FALSE(window.findChild<QLabel*>(QStringLiteral("CheckSummary"))->text().contains(u'\n'));
    EXPECT_FALSE(enabled(window, "CheckSaveGrades"));
    EXPECT_TRUE(enabled(window, "CheckSaveFeedback"));
    window.saveGradebook(path("журнал без ключа.csv"));
    const Batch plain = batchCheck({});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_EQ(read("журнал без ключа.csv"), plain.out);
    window.saveFeedback(path("отзывы без ключа"));
    ReadRtf(read("отзывы без ключа/2021001.feedback.rtf"), document);
    EXPECT_FALSE(document.toPlainText().contains(QStringLiteral("Оценки по заданиям")));
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("Отчёт 2 — не подтверждён")));
    EXPECT_TRUE(
        RaisesAppError([&] { window.saveGrades(path("оценки без ключа.csv")); }, ErrorKind::OptionRejected));
    EXPECT_FALSE(QFile::exists(path("оценки без ключа.csv")));
}

// A check cancelled with a key is not graded: the students whose works were
// not reached would fail. Its gradebook stands, without grades or sheets.
TEST_F(CheckWindowTest, ACancelledCheckWithAKeyIsNotGraded) {
    createMainWindow(20270103);
    const QByteArray rtf = read(saveTwoRuns(writeCourse()));
    write("works/0 2021001.rtf", rtf);
    write("works/1 2021001.rtf", rtf);
    write("key.csv", KeyText);
    HeldSecondRead held;
    CheckWindow window(&main(), held.reader());
    const auto letGo = held.letGoAtEnd();
    window.setRosterFile(path("roster.csv"));
    window.setSecretFile(path("course.key"));
    window.setTemplateFile(path("template.txt"));
    window.setKeyFile(path("key.csv"));
    window.addWorks({path("works")});
    ASSERT_TRUE(window.start());
    ASSERT_TRUE(WaitFor([&] { return held.holding(); }));
    window.cancel();
    held.letGo();
    ASSERT_TRUE(WaitFor([&] { return !window.running(); }));
    EXPECT_TRUE(window.cancelled());
    EXPECT_EQ(window.items().size(), 2u);
    EXPECT_FALSE(window.grades().has_value());
    EXPECT_EQ(tableHeads(window).size(), 5);
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("CheckSummary"))
                    ->text()
                    .endsWith(QStringLiteral("\nОценки не выставлены: проверка отменена.")));
    EXPECT_TRUE(enabled(window, "CheckSave"));
    EXPECT_FALSE(enabled(window, "CheckSaveGrades"));
    EXPECT_FALSE(enabled(window, "CheckSaveFeedback"));
    EXPECT_TRUE(RaisesAppError([&] { window.saveFeedback(path("отзывы")); }, ErrorKind::OptionRejected));
    EXPECT_FALSE(QFileInfo::exists(path("отзывы")));
}

// A key at fault is the window's error box, read before any work: nothing
// is checked, and nothing of an earlier check can be saved as its grades.
TEST_F(CheckWindowTest, AKeyAtFaultIsTheWindowsErrorAndNothingIsChecked) {
    createMainWindow();
    writeCourse();
    write("works/2021001.txt", "Здесь нет отчёта");
    write("bad key.csv", "student,task,parameter,value,figure,runs,mean,low,high\n"
                         "2021001,2,capacityP,5,reservePercent,10000,12.5,12.9,12.7\n");
    write("empty key.csv", "");
    struct Fault {
        QString key;
        ErrorKind kind;
        QString message; // a part of it
    };
    const Fault faults[] = {
        {"bad key.csv", ErrorKind::KeyRejected,
         "Ключ, строка 2: среднее 12.5 не внутри интервала [12.9; 12.7]."},
        {"none.csv", ErrorKind::FileNotOpened, "none.csv"},
        {"empty key.csv", ErrorKind::KeyRejected, "Ключ"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.key.toStdString());
        std::atomic<int> reads = 0;
        CheckWindow window(&main(), [&](QByteArrayView bytes, QString& reason) {
            ++reads;
            return DocumentText(bytes, reason);
        });
        window.setRosterFile(path("roster.csv"));
        window.setSecretFile(path("course.key"));
        window.setTemplateFile(path("template.txt"));
        window.setKeyFile(path(fault.key));
        window.addWorks({path("works")});
        boxes.clear();
        if (window.start()) {
            ASSERT_TRUE(WaitFor([&] { return !window.running(); }));
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, BoxKind::Error);
        EXPECT_TRUE(boxes[0].text.contains(fault.message)) << boxes[0].text.toStdString();
        EXPECT_EQ(reads, 0);
        EXPECT_TRUE(window.items().empty());
        EXPECT_FALSE(window.grades().has_value());
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("CheckSummary"))->text(),
                  QStringLiteral("Проверка не сделана."));
        for (const char* button : {"CheckSave", "CheckSaveGrades", "CheckSaveFeedback"}) {
            EXPECT_FALSE(enabled(window, button)) << button;
        }
        EXPECT_TRUE(enabled(window, "CheckStart"));
    }
}

TEST(GradebookTable, NamesItemsAndFilesInTheTablesWords) {
    const std::pair<QString, QString> items[] = {
        {"report 3", "отчёт 3"},
        {"reports 501-502", "отчёты 501–502"},
        {"table 2", "таблица 2"},
        {"", "—"},
    };
    for (const auto& [item, caption] : items) {
        EXPECT_EQ(ItemCaption(item), caption) << item.toStdString();
    }
    struct Shown {
        QString file;
        QStringList chosen;
        QString shown;
    };
    const Shown files[] = {
        {"/home/t/works/a/1.rtf", {"/home/t/other", "/home/t/works"}, "works/a/1.rtf"},
        {"/home/t/works/1.rtf", {"/home/t/works/"}, "works/1.rtf"}, // a folder chosen with its slash
        {"/home/t/works2/1.rtf", {"/home/t/works"}, "1.rtf"},       // not below it, however alike
        {"/home/t/1.rtf", {"/home/t/1.rtf"}, "1.rtf"},              // a file chosen by itself
    };
    for (const Shown& file : files) {
        EXPECT_EQ(ShownWorkFile(file.file, file.chosen), QDir::toNativeSeparators(file.shown))
            << file.file.toStdString();
    }
    // Every verdict its own words, each with the gradebook's name.
    std::set<QString> captions;
    for (const Verdict verdict :
         {Verdict::Genuine, Verdict::Edited, Verdict::OtherVariant, Verdict::Unverifiable}) {
        EXPECT_TRUE(VerdictCaption(verdict).endsWith(QStringLiteral("(%1)").arg(VerdictName(verdict))));
        captions.insert(VerdictCaption(verdict));
    }
    EXPECT_EQ(captions.size(), 4u);
}

// A table that answered a task shows it and its points in the window's
// numbers; shown again without grades, the table has its five columns back.
TEST(GradebookTable, ShowsATablesTaskAndPointsWhereGraded) {
    QTableWidget table;
    PrepareGradebookTable(table);
    std::vector<CheckedItem> items{
        {"/w/2021001.rtf", "2021001", "table 1", Verdict::Genuine, {}, 2, 1},
        {"/w/2021001.rtf", "2021001", "table 2", Verdict::Genuine, {}, 4, 0.5},
        {"/w/2021001.rtf", "2021001", "report 1", Verdict::Edited, "не совпадают строки отчёта 4", {}, 0},
    };
    ShowGradebook(table, items, {{"2021001", "Иванов Иван"}}, {"/w"}, true);
    ASSERT_EQ(table.columnCount(), 7);
    const QString file = QDir::toNativeSeparators(QStringLiteral("w/2021001.rtf"));
    const QStringList expected[] = {
        {file, "2021001 Иванов Иван", "таблица 1", VerdictCaption(Verdict::Genuine), "2", "1", ""},
        {file, "2021001 Иванов Иван", "таблица 2", VerdictCaption(Verdict::Genuine), "4", "0,5", ""},
        {file, "2021001 Иванов Иван", "отчёт 1", VerdictCaption(Verdict::Edited), "", "",
         "не совпадают строки отчёта 4"},
    };
    for (int row = 0; row < 3; ++row) {
        QStringList cells;
        for (int column = 0; column < table.columnCount(); ++column) {
            cells << table.item(row, column)->text();
        }
        cells[0] = QDir::fromNativeSeparators(cells[0]);
        EXPECT_EQ(cells, expected[row]) << row;
    }
    EXPECT_EQ(table.horizontalHeaderItem(6)->text(), QStringLiteral("Причина"));
    ShowGradebook(table, items, {}, {"/w"});
    ASSERT_EQ(table.columnCount(), 5);
    EXPECT_EQ(table.horizontalHeaderItem(4)->text(), QStringLiteral("Причина"));
    EXPECT_EQ(table.item(2, 4)->text(), QStringLiteral("не совпадают строки отчёта 4"));
}

// The summary counts, task by task, the students who passed it.
TEST(GradebookTable, SaysHowManyStudentsPassedEachTask) {
    const auto grades = [](const std::vector<int>& tasks, const std::vector<std::vector<bool>>& passed) {
        CourseGrades course;
        course.tasks = tasks;
        for (const std::vector<bool>& student : passed) {
            StudentGrades graded;
            for (std::size_t k = 0; k < tasks.size(); ++k) {
                TaskGrade grade;
                grade.task = tasks[k];
                grade.passed = student[k];
                graded.tasks.push_back(grade);
            }
            course.students.push_back(graded);
        }
        return course;
    };
    const std::vector<bool> both{true, true};
    const std::vector<bool> first{true, false};
    const std::vector<bool> none{false, false};
    struct Case {
        CourseGrades grades;
        QString summary;
    };
    const Case cases[] = {
        {grades({2, 3}, {both, first, none}),
         "Оценки по ключу: задание 2 зачтено у 2 из 3 студентов, задание 3 — у 1 из 3."},
        {grades({5}, {{false}}), "Оценки по ключу: задание 5 зачтено у 0 из 1 студента."},
        {grades({2}, std::vector<std::vector<bool>>(21, {true})),
         "Оценки по ключу: задание 2 зачтено у 21 из 21 студента."},
        {grades({2}, std::vector<std::vector<bool>>(11, {false})),
         "Оценки по ключу: задание 2 зачтено у 0 из 11 студентов."},
        {grades({}, {{}, {}}), "Оценки по ключу: в ключе нет ни одного задания."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GradesSummary(c.grades), c.summary);
    }
}

} // namespace
} // namespace packetsim::test

// «Проверить работы…», driven as a teacher would: the roster, the secret and
// a folder of handed-in reports that the window itself saved for a student's
// variant, one of them edited; the verdicts in the table, the gradebook
// saved, a check cancelled, and the errors of the files at fault, none of
// which shows the secret.

#include "ui/CheckWindow.h"

#include "MainWindowFixture.h"
#include "course/CourseVariants.h"
#include "course/DefaultTemplate.h"
#include "richtext/DocumentText.h"
#include "richtext/RtfReader.h"
#include "ui/GradebookTable.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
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
        return cells;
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
    const Variant ivanov = writeCourse();
    const QString saved = saveTwoRuns(ivanov);
    const QByteArray rtf = read(saved);
    write("works/" + saved, rtf);
    write("works/копия/2021001 исправленный.rtf", Edited(rtf));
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
    std::atomic<int> reads = 0;
    std::atomic<bool> cancelled = false;
    CheckWindow window(&main(), [&](QByteArrayView bytes, QString& reason) {
        if (++reads == 2) {
            while (!cancelled) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return DocumentText(bytes, reason);
    });
    // Let go before the window ends, whatever fails, or its worker would wait for ever.
    const struct Release {
        std::atomic<bool>& flag;
        ~Release() { flag = true; }
    } release{cancelled};
    window.setRosterFile(path("roster.csv"));
    window.setSecretFile(path("course.key"));
    window.setTemplateFile(path("template.txt"));
    window.addWorks({path("works")});
    window.show();
    ASSERT_TRUE(window.start());
    ASSERT_TRUE(WaitFor([&] { return reads == 2; }));
    auto* cancel = window.findChild<QPushButton*>(QStringLiteral("CheckCancel"));
    ASSERT_TRUE(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    cancelled = true;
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

} // namespace
} // namespace packetsim::test

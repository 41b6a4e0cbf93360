// The report box kept against a crash: the file's form, its refusal of
// damaged or foreign files, two programs side by side, and a real program
// killed with its report unsaved whose next start gives the report back.

#include "ui/ReportRecovery.h"

#include "DocumentRuns.h"
#include "MainWindowFixture.h"
#include "richtext/RtfReader.h"
#include "ui/ReportRecoveryCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStatusBar>
#include <QTextCursor>

#include <functional>

namespace packetsim::test {
namespace {

// A box as a run leaves it: the assignment's own faces, then a report in
// navy Courier New and a table.
void FillLikeTheBox(QTextDocument& document) {
    QTextCursor cursor(&document);
    QTextCharFormat heading;
    heading.setFontFamilies({QStringLiteral("Arial")});
    heading.setFontPointSize(12);
    heading.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Задание 2: ёмкость накопителя"), heading);
    QTextCharFormat report;
    report.setFontFamilies({QStringLiteral("Courier New")});
    report.setFontPointSize(11);
    report.setForeground(QColor(0, 0, 128));
    for (const char* line : {"03.01.2027 5:04:01 Работа модели закончена. Результаты:",
                             "t1: среднее знач = 52.11 станд. отклонен = 50.02", "Ёмкость P   t6, мс",
                             "5           13,40", "", "==============="}) {
        cursor.insertBlock();
        cursor.insertText(QString::fromUtf8(line), report);
    }
    QTextCharFormat italic = report;
    italic.setFontItalic(true);
    italic.setFontUnderline(true);
    cursor.insertText(QStringLiteral(" «примечание»"), italic);
}

TEST(ReportRecoveryFileTest, TheBoxComesBackWithEveryRunsFace) {
    QTextDocument box;
    FillLikeTheBox(box);
    QString problem;
    const std::optional<QByteArray> body = RecoveryBody(RecoveryFileBytes(box), problem);
    ASSERT_TRUE(body) << problem.toStdString();
    QTextDocument read;
    ReadRtf(*body, read);
    EXPECT_EQ(DocumentRuns(read), DocumentRuns(box));
    EXPECT_EQ(read.toPlainText(), box.toPlainText());
}

struct Damage {
    const char* name;
    std::function<QByteArray(QByteArray)> apply;
    const char* problem;
};

TEST(ReportRecoveryFileTest, ADamagedOrForeignFileIsRefusedWithItsReason) {
    QTextDocument box;
    FillLikeTheBox(box);
    const QByteArray good = RecoveryFileBytes(box);
    const qsizetype headEnd = good.indexOf('\n');
    const Damage damages[] = {
        {"cut short", [](QByteArray b) { return b.left(b.size() - 40); }, "повреждён"},
        {"one byte changed", [](QByteArray b) { return b.replace(b.size() - 30, 1, "#"); }, "повреждён"},
        {"a byte added", [](QByteArray b) { return b + ' '; }, "повреждён"},
        {"another version", [](QByteArray b) { return b.replace("recovery 1 ", "recovery 2 "); },
         "другой версией"},
        {"no head", [headEnd](QByteArray b) { return b.mid(headEnd + 1); }, "не файл восстановления"},
        {"empty", [](QByteArray) { return QByteArray(); }, "не файл восстановления"},
        {"another program's", [](QByteArray b) { return b.replace("packetsim", "othersim!"); },
         "не файл восстановления"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        QString problem;
        EXPECT_FALSE(RecoveryBody(damage.apply(good), problem));
        EXPECT_TRUE(problem.contains(QString::fromUtf8(damage.problem))) << problem.toStdString();
    }
}

void Age(const QString& path, int seconds) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime));
}

class ReportRecoveryTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    QString folder() const { return folder_.path(); }
    QStringList files(const QString& pattern) const {
        return QDir(folder()).entryList({pattern}, QDir::Files, QDir::Name);
    }

  private:
    QTemporaryDir folder_;
};

TEST_F(ReportRecoveryTest, TwoProgramsKeepTwoFilesAndARunningOneIsNotOffered) {
    QTextDocument first;
    first.setPlainText(QStringLiteral("отчёт первой программы"));
    QTextDocument second;
    second.setPlainText(QStringLiteral("отчёт второй программы"));
    auto one = std::make_unique<ReportRecovery>(folder());
    auto two = std::make_unique<ReportRecovery>(folder());
    one->keep(first);
    two->keep(second);
    EXPECT_NE(one->ownPath(), two->ownPath());
    EXPECT_EQ(files(QStringLiteral("*.recovery")).size(), 2);

    ReportRecovery third(folder());
    QStringList setAside;
    EXPECT_FALSE(third.adoptLeftOver(setAside)) << "both programs still run";

    one.reset(); // ended with its report unsaved
    const std::optional<LeftOverReport> found = third.adoptLeftOver(setAside);
    ASSERT_TRUE(found);
    EXPECT_EQ(QFileInfo(found->path), QFileInfo(QDir(folder()).filePath(QFileInfo(found->path).fileName())));
    // Adopted by the third: a fourth started now does not offer it again.
    ReportRecovery fourth(folder());
    EXPECT_FALSE(fourth.adoptLeftOver(setAside));

    QTextDocument box;
    EXPECT_FALSE(third.recoverInto(box));
    EXPECT_EQ(box.toPlainText(), first.toPlainText());
    EXPECT_EQ(files(QStringLiteral("*.recovery")).size(), 1) << "the recovered file goes";
    EXPECT_TRUE(setAside.isEmpty());
}

TEST_F(ReportRecoveryTest, TheNewestLeftOverIsOfferedAndASaveRetiresIt) {
    const std::pair<const char*, int> ended[] = {{"новый", -10}, {"старый", -100}};
    for (const auto& [text, age] : ended) {
        ReportRecovery program(folder());
        QTextDocument box;
        box.setPlainText(QString::fromUtf8(text));
        program.keep(box);
        Age(program.ownPath(), age);
    }
    ReportRecovery next(folder());
    QStringList setAside;
    ASSERT_TRUE(next.adoptLeftOver(setAside));
    QTextDocument box;
    EXPECT_FALSE(next.recoverInto(box));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("новый"));

    next.keep(box);
    EXPECT_TRUE(QFileInfo::exists(next.ownPath()));
    next.retire();
    EXPECT_FALSE(QFileInfo::exists(next.ownPath()));
    next.keep(QTextDocument()); // an empty box keeps nothing
    EXPECT_FALSE(QFileInfo::exists(next.ownPath()));
}

TEST_F(ReportRecoveryTest, ADamagedFileIsSetAsideNeverHalfLoaded) {
    QString path;
    {
        ReportRecovery ended(folder());
        QTextDocument box;
        FillLikeTheBox(box);
        ended.keep(box);
        path = ended.ownPath();
    }
    {
        ReportRecovery adopter(folder());
        QStringList setAside;
        ASSERT_TRUE(adopter.adoptLeftOver(setAside));
        // Damaged after it was offered: the recovery itself refuses it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(file.size() - 20);
        file.write("XXXX");
        file.close();
        QTextDocument box;
        box.setPlainText(QStringLiteral("задание"));
        const std::optional<QString> refused = adopter.recoverInto(box);
        ASSERT_TRUE(refused);
        EXPECT_TRUE(refused->contains(QStringLiteral("повреждён"))) << refused->toStdString();
        EXPECT_TRUE(refused->contains(QStringLiteral(".damaged"))) << refused->toStdString();
        EXPECT_EQ(box.toPlainText(), QStringLiteral("задание"));
    }
    EXPECT_EQ(files(QStringLiteral("*.recovery")), QStringList());
    EXPECT_EQ(files(QStringLiteral("*.damaged")).size(), 1);
    // Kept aside for good: no later start offers it.
    ReportRecovery later(folder());
    QStringList setAside;
    EXPECT_FALSE(later.adoptLeftOver(setAside));
}

TEST_F(ReportRecoveryTest, ADamagedFileMetAtStartUpIsSetAsideAndTheNextOneOffered) {
    {
        ReportRecovery good(folder());
        QTextDocument box;
        box.setPlainText(QStringLiteral("целый отчёт"));
        good.keep(box);
        Age(good.ownPath(), -60);
    }
    QFile foreign(QDir(folder()).filePath(QStringLiteral("report-20270101-000000000-1-1.recovery")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("packetsim report recovery 99 bytes=3 sha256=00\n{\\r");
    foreign.close();
    ReportRecovery next(folder());
    QStringList setAside;
    ASSERT_TRUE(next.adoptLeftOver(setAside));
    ASSERT_EQ(setAside.size(), 1);
    EXPECT_TRUE(setAside[0].endsWith(QStringLiteral("report-20270101-000000000-1-1.damaged")));
    QTextDocument box;
    EXPECT_FALSE(next.recoverInto(box));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("целый отчёт"));
}

// The whole road: a real program finishes two runs with a table between
// them, is killed with SIGKILL, and the next program's «Файл» gives the box
// back as it was, with a note in the status bar and nothing modal.
class KilledProgramTest : public MainWindowTest {
  protected:
    // Outlives the windows, whose recovery holds a lock in it.
    QTemporaryDir folder;
};

TEST_F(KilledProgramTest, AReportLeftByAKilledProgramComesBackWhole) {
    ASSERT_TRUE(folder.isValid());
    const QString dumpPath = QDir(folder.path()).filePath(QStringLiteral("box.txt"));
    const QString recoveryFolder = QDir(folder.path()).filePath(QStringLiteral("recovery"));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Found beside this program, not by the build's path: under Wine that path has no drive, and the
    // fixture's working folder, on another drive, would make it point nowhere.
    child.start(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(PACKETSIM_RECOVERY_CHILD_NAME)),
        {recoveryFolder, dumpPath});
    ASSERT_TRUE(child.waitForStarted(20000));
    ASSERT_TRUE(WaitFor(
        [&] { return child.readAllStandardOutput().contains("ready") || child.state() != QProcess::Running; },
        60000));
    ASSERT_EQ(child.state(), QProcess::Running) << "the child ended before it was killed";
    child.kill(); // SIGKILL: no destructor, no handler runs
    ASSERT_TRUE(child.waitForFinished(20000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    QFile dump(dumpPath);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QStringList before = QString::fromUtf8(dump.readAll()).split(u'\n');
    // The table's heading, its six cells, the line Qt keeps after it.
    ASSERT_EQ(before.size(), 17 + 1 + 6 + 1 + 17) << "two reports with the table between them";

    createMainWindow(); // the missing assignment's and flow chart's notices, as always
    const std::size_t startUpBoxes = boxes.size();
    boxes.clear();
    createMainWindow({}, {.recoveryFolder = recoveryFolder, .formats = {}});
    QAction* recover = command("actRecoverReport");
    ASSERT_NE(recover, nullptr);
    EXPECT_TRUE(recover->isEnabled());
    EXPECT_TRUE(
        main().statusBar()->currentMessage().contains(QStringLiteral("Восстановить несохранённый отчёт")))
        << main().statusBar()->currentMessage().toStdString();
    EXPECT_EQ(boxes.size(), startUpBoxes) << "nothing modal added at start-up";

    boxes.clear();
    recover->trigger();
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front().text.toStdString());
    EXPECT_EQ(DocumentRuns(client().reportDocument()), before);
    EXPECT_FALSE(recover->isEnabled());

    // The recovered box is this program's work now: the next report goes
    // below it, and a save retires the copy.
    setClientField("edPaket", QStringLiteral("2"));
    setClientField("edTemp", QStringLiteral("0,001"));
    find<QPushButton>("btnStart")->click();
    ASSERT_TRUE(WaitFor([&] { return clientRunFinished(); }));
    const QStringList after = DocumentRuns(client().reportDocument());
    ASSERT_GT(after.size(), before.size());
    EXPECT_EQ(after.mid(0, before.size()), before);
    const QStringList kept = QDir(recoveryFolder).entryList({QStringLiteral("*.recovery")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    command("actSaveReport")->trigger();
    EXPECT_EQ(QDir(recoveryFolder).entryList({QStringLiteral("*.recovery")}, QDir::Files), QStringList());
}

} // namespace
} // namespace packetsim::test

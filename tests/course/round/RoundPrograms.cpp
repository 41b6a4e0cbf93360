#include "RoundPrograms.h"

#include "course/CsvRecords.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>
#include <memory>

namespace packetsim::test {

namespace {

// The windows at once: each sleeps through its packet animation most of the
// time, so fifteen take about one and a half cores.
constexpr std::size_t SessionsAtOnce = 15;
constexpr int SessionDeadlineMs = 600'000;

// The students' programs as the installed starters give them: Russian
// regional settings (the window's decimal comma), and no screen.
QProcessEnvironment StudentEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
    return environment;
}

void PrepareFolder(const QString& folder) {
    ASSERT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    for (const char* name : {"Zadanie2.rtf", "block_Sxema.bmp", "block_Sxema2.bmp"}) {
        const QString from = QStringLiteral(PACKETSIM_SOURCE_DIR "/assets/") + QString::fromLatin1(name);
        const QString to = QDir(folder).filePath(QString::fromLatin1(name));
        QFile::remove(to);
        ASSERT_TRUE(QFile::copy(from, to)) << name;
    }
}

struct Running {
    std::size_t index;
    std::unique_ptr<QProcess> process;
    QDeadlineTimer deadline;
};

SessionOutcome Outcome(QProcess& process, bool timedOut) {
    SessionOutcome outcome;
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    if (timedOut) {
        outcome.failure = QStringLiteral("no end within %1 s: %2").arg(SessionDeadlineMs / 1000).arg(err);
    } else if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        outcome.failure = QStringLiteral("exit %1: %2").arg(process.exitCode()).arg(err);
    }
    for (const QString& line : QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n')) {
        if (!line.trimmed().isEmpty()) {
            outcome.reports << line.trimmed();
        }
    }
    return outcome;
}

} // namespace

QDir RoundFolder() {
    return QDir(QStringLiteral(PACKETSIM_ROUND_FOLDER));
}

QString RosterFile() {
    return QStringLiteral(PACKETSIM_SOURCE_DIR "/tests/course/data/group-30.csv");
}

QString SecretFile() {
    return RoundFolder().filePath(QStringLiteral("course.key"));
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

Finished RunBatch(const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(RoundFolder().path());
    process.start(QStringLiteral(PACKETSIM_BATCH_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForFinished(300'000)) << arguments.join(u' ').toStdString();
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

std::vector<SessionOutcome> RunStudents(const std::vector<StudentSession>& sessions) {
    std::vector<SessionOutcome> outcomes(sessions.size());
    std::vector<Running> running;
    std::size_t next = 0;
    while (next < sessions.size() || !running.empty()) {
        while (next < sessions.size() && running.size() < SessionsAtOnce) {
            const StudentSession& session = sessions[next];
            PrepareFolder(session.folder);
            auto process = std::make_unique<QProcess>();
            process->setWorkingDirectory(session.folder);
            process->setProcessEnvironment(StudentEnvironment());
            process->start(QStringLiteral(PACKETSIM_ROUND_STUDENT),
                           QStringList{session.variantFile} + session.steps);
            running.push_back({next++, std::move(process), QDeadlineTimer(SessionDeadlineMs)});
        }
        for (auto it = running.begin(); it != running.end();) {
            QProcess& process = *it->process;
            const bool ended = process.waitForFinished(20) || process.state() == QProcess::NotRunning;
            const bool late = !ended && it->deadline.hasExpired();
            if (late) {
                process.kill();
                process.waitForFinished(5000);
            }
            if (ended || late) {
                outcomes[it->index] = Outcome(process, late);
                it = running.erase(it);
            } else {
                ++it;
            }
        }
    }
    return outcomes;
}

std::vector<GradebookRow> CheckReports(const QStringList& files, const QString& keptAs,
                                       const QStringList& options) {
    // Named from the round's folder, as a teacher in it names them.
    QStringList arguments = QStringList{QStringLiteral("check"), QStringLiteral("--roster"), RosterFile(),
                                        QStringLiteral("--secret-file"), SecretFile()} +
                            options;
    for (const QString& file : files) {
        arguments << RoundFolder().relativeFilePath(file);
    }
    const Finished finished = RunBatch(arguments);
    EXPECT_EQ(finished.exitCode, 0) << finished.err.toStdString();
    if (!keptAs.isEmpty()) {
        WriteBytes(keptAs, finished.out);
    }
    std::vector<GradebookRow> rows;
    std::vector<QStringList> records;
    ReadCsvRecords(
        QString::fromUtf8(finished.out), u',',
        [&records](CsvRecord&& record) {
            records.push_back(std::move(record.fields));
            return true;
        },
        [](int line, const QString& reason) {
            ADD_FAILURE() << "gradebook line " << line << ": " << reason.toStdString();
            throw std::runtime_error("the gradebook is no CSV");
        });
    if (records.empty()) {
        ADD_FAILURE() << "no gradebook: " << finished.err.toStdString();
        return rows;
    }
    const QStringList& head = records.front();
    const auto column = [&head](const char* name) { return head.indexOf(QString::fromLatin1(name)); };
    const qsizetype file = column("file");
    const qsizetype student = column("student");
    const qsizetype item = column("item");
    const qsizetype verdict = column("verdict");
    const qsizetype reason = column("reason");
    const qsizetype task = column("task");
    const qsizetype grade = column("grade");
    EXPECT_TRUE(file >= 0 && student >= 0 && item >= 0 && verdict >= 0 && reason >= 0)
        << head.join(u',').toStdString();
    // The verdicts' rows; the grades that may follow them are other tests' business.
    for (std::size_t k = 1; k < records.size(); ++k) {
        const QStringList& fields = records[k];
        if (fields.size() != head.size()) {
            break;
        }
        rows.push_back({fields.value(file), fields.value(student), fields.value(item), fields.value(verdict),
                        fields.value(reason), fields.value(task), fields.value(grade)});
    }
    return rows;
}

} // namespace packetsim::test

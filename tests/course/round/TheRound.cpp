#include "TheRound.h"

#include "RoundPrograms.h"
#include "course/VariantFileName.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace packetsim::test {

namespace {

constexpr char RoundSecretHex[] = "3c9d51e07a4f28b6d1e5093f7c2a8b4e6f1d0c3b5a7928e4d6c1b0a3f5e79d28\n";

// Who does what in the window. Every student answers tasks 2–5 with
// «Серия прогонов» → «Добавить в отчёт» as the assignment asks (task 5 as
// its three series of 10, 50 and 200 runs), then runs once at their
// variant's fields; a few run again after changing a field their task 2
// varies (Ёмкость P), which keeps the report theirs. The tables come first,
// so that the forgeries made of a file's last report meet a report.
QStringList StepsOf(std::size_t student) {
    QStringList steps;
    for (const TaskSeries& series : TasksAnswered) {
        steps << QStringLiteral("series:") + QString::fromLatin1(series.step);
    }
    steps << QStringLiteral("run");
    if (student < StudentsWithTwoRuns) {
        steps << QStringLiteral("field:edEP=15") << QStringLiteral("run");
    }
    return steps << QStringLiteral("save");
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

    // The course's secret, fixed, so that the variants, the students' streams
    // and so their figures are the same at every round: a grade the round
    // asserts then fails by a fault, never by a chance draw. A secret made
    // fresh by the command is tested with the command itself.
    WriteBytes(SecretFile(), RoundSecretHex);
    QFile(SecretFile()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The teacher's first command; beside the variants the sheets and a key
    // of 1000 runs a point: fewer than a course's 10000, to keep the round
    // quick (some 5 s on three cores), yet enough that the tolerance is
    // mostly the student's own sampling noise and not the key's (at 200 a
    // point the key's interval is as wide as a table of 200 runs).
    const Finished variants = RunBatch({QStringLiteral("variants"), QStringLiteral("--roster"), RosterFile(),
                                        QStringLiteral("--secret-file"), SecretFile(),
                                        QStringLiteral("--out"), folder.filePath(QStringLiteral("variants")),
                                        QStringLiteral("--key-runs"), QStringLiteral("1000")});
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

} // namespace

const Round& TheRound() {
    static const Round round = MakeRound();
    return round;
}

const Student& StudentAt(const Round& round, std::size_t k) {
    return round.roster.students.at(k);
}

QString NamePart(const Student& student) {
    const auto safe = [](const QString& text) { return VariantFileName(text).chopped(8); };
    return safe(student.id) + u' ' + safe(student.name);
}

} // namespace packetsim::test

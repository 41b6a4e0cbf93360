#include "TheRound.h"

#include "RoundPrograms.h"
#include "course/VariantFileName.h"

#include <QElapsedTimer>

#include <cstdio>

namespace packetsim::test {

namespace {

// Who does what in the window. Most run once at their variant's fields; a few
// run again after changing a field their task varies (Ёмкость P, task 2),
// which keeps the report theirs; two of those add a series' table for a task
// with «Серия прогонов» → «Добавить в отчёт» (the students the forgeries are
// made from add none, so that their files hold the reports alone).
QStringList StepsOf(std::size_t student) {
    QStringList steps{QStringLiteral("run")};
    if (student < StudentsWithTwoRuns) {
        steps << QStringLiteral("field:edEP=15") << QStringLiteral("run");
    }
    if (student == 3) {
        steps << QStringLiteral("series:2");
    } else if (student == 4) {
        steps << QStringLiteral("series:4x10");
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

    // The teacher's first command; the secret is made by it, and beside the
    // variants the sheets and a small key, to keep the round quick.
    const Finished variants = RunBatch({QStringLiteral("variants"), QStringLiteral("--roster"), RosterFile(),
                                        QStringLiteral("--secret-file"), SecretFile(),
                                        QStringLiteral("--out"), folder.filePath(QStringLiteral("variants")),
                                        QStringLiteral("--key-runs"), QStringLiteral("200")});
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

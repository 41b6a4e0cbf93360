#pragma once
// The programs of a course round, each started as its own process: the
// teacher's packetsim-batch (variants, check) and a student at the real
// window (ui_round_student), which opens a variant, runs and saves reports.
// The round's files live in one folder of the build tree, made anew by each
// test program, so that what the students saved can be looked at afterwards.

#include <QDir>
#include <QString>
#include <QStringList>

#include <vector>

namespace packetsim::test {

struct Finished {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// packetsim-batch with the arguments, in the round's folder.
Finished RunBatch(const QStringList& arguments);

// One student at the window: their folder (made, with the assignment and the
// flow chart the program loads at its start), the variant they open and the
// driver's steps.
struct StudentSession {
    QString folder;
    QString variantFile;
    QStringList steps;
};

// The sessions, several at a time (the window mostly waits on its animation);
// for each, the paths of the reports it saved, or the failure it had.
struct SessionOutcome {
    QStringList reports;
    QString failure; // empty when it ran through
};
std::vector<SessionOutcome> RunStudents(const std::vector<StudentSession>& sessions);

// One row of the checker's gradebook.
struct GradebookRow {
    QString file;
    QString student;
    QString item;
    QString verdict;
    QString reason;
    QString task;  // with a key: the task a table answers; empty on reports
    QString grade; // and its points
};

// The rows of `packetsim-batch check` over the files with the round's roster
// and secret, and the options before them (--key ...); a failure of the
// command fails the calling test. The gradebook as the command wrote it goes
// to `keptAs` too, when given.
std::vector<GradebookRow> CheckReports(const QStringList& files, const QString& keptAs = {},
                                       const QStringList& options = {});

// The round's folder, and the paths in it.
QDir RoundFolder();
QString RosterFile();
QString SecretFile();

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

} // namespace packetsim::test

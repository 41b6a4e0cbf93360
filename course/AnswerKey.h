#pragma once
// The teacher's key: for every student and task, the reference value of each
// figure at each point of the task, with its 95 % interval, from many runs
// under common random numbers. As CSV, one row a student, task, point and
// figure:
//
//   student,name,group,task,parameter,value,figure,runs,mean,low,high,seed
//   2021001,Иванов Иван,ИВТ-21,2,capacityP,5,reservePercent,10000,12.5,12.3,12.7,1870622274801318
//
// `parameter` names the task's varied parameter as --vary does
// (ParameterOption, "failures" for the check box), or "runs" for a task that
// repeats runs (its rows, one per number of runs, all hold the reference of
// the variant's own point, and low and high are that reference's own
// interval, not the wider one of a mean of that many runs); `value` is the
// point's value as a variant holds it ("." as decimal separator, "on"/"off");
// `figure` is a name of experiments/Figures.h; mean, low and high are written
// with "." and enough digits to be read back to the same double; `seed` is
// the key's own seed (course/KeyReferences.h), so that anyone can run the key
// again: run k of every point of the student's key drew from the stream
// seeded seed + k.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace packetsim {

struct KeyRow {
    QString student; // the roster's id
    QString name;
    QString group;
    int task = 0;
    QString parameter;
    QString value;
    std::string figure;
    std::uint64_t runs = 0;
    double mean = 0;
    double low = 0; // of the 95 % interval of the mean
    double high = 0;
    std::uint64_t seed = 0; // the key's, not the student's stream seed
};

// The figures a task asks about, by the task's number in the assignment:
// 2 reservePercent, meanQueueA, meanQueueB; 3 meanQueueA; 4 modelTime,
// failTicksAB1, meanQueueA; 5 reservePercent. None for another task.
const std::vector<std::string>& TaskFigures(int task);

// The key as CSV text, the header line first and the rows in the given order.
// (Written by the variants command with the teacher's key.)
QByteArray KeyCsv(const std::vector<KeyRow>& rows);

inline constexpr qsizetype MaxKeyBytes = 64 * 1024 * 1024;

// Reads a key as KeyCsv writes it (and as a spreadsheet re-saves it: a BOM,
// ";" between fields, decimal commas). Throws AppError of kind KeyRejected,
// "Ключ, строка N: ...", for a row it cannot read. (Read by the checker's
// grading.)
std::vector<KeyRow> ReadKeyCsv(QByteArrayView bytes);

// Reads the key file at `path`, at most MaxKeyBytes + 1 bytes of it:
// FileNotOpened when it cannot be read, KeyRejected as ReadKeyCsv.
std::vector<KeyRow> LoadKeyCsv(const QString& path);

} // namespace packetsim

#pragma once
// A check of handed-in work, whoever asks for it (packetsim-batch check, the
// window's «Проверить работы…»): the course recomputed from the roster and
// the secret, the works found in the paths given, every report in them
// proved, and the gradebook of the verdicts. Bounded work on untrusted
// files, a row for every file, never an error for one of them.

#include "course/CheckedItem.h"
#include "course/CourseGrading.h"
#include "course/CourseVariants.h"
#include "course/ReportCheck.h"
#include "course/Roster.h"
#include "course/SubmissionFiles.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace packetsim {

// What the check knows of the course: the roster and every student's
// variant as the secret and the template give it. Not copied: `byId` points
// into `course`.
struct SubmissionCourse {
    Roster roster;
    CourseVariants course;
    VariantsById byId;

    SubmissionCourse() = default;
    SubmissionCourse(const SubmissionCourse&) = delete;
    SubmissionCourse& operator=(const SubmissionCourse&) = delete;
    SubmissionCourse(SubmissionCourse&&) = default;
    SubmissionCourse& operator=(SubmissionCourse&&) = default;
};

// The course from the roster file, the secret file (read only: a missing one
// is FileNotOpened, never made) and the template file (the built-in one when
// `templatePath` is empty). Throws the AppError of the file at fault.
SubmissionCourse LoadSubmissionCourse(const QString& rosterPath, const QString& secretPath,
                                      const QString& templatePath);
SubmissionCourse MakeSubmissionCourse(Roster roster, const CourseSecret& secret,
                                      const VariantTemplate& variantTemplate);

// The plain text of a work's bytes, or none and why (richtext/'s
// DocumentText: the course reads no RTF itself). Called on the checking
// thread.
using DocumentTextReader = std::function<std::optional<QString>(QByteArrayView bytes, QString& reason)>;

// The student who hands a file in, where its name holds their id as a word
// of its own (as the window's report files and the variant files have it):
// the longest such id.
std::optional<QString> Submitter(const QString& path, const Roster& roster);

// The rows of one work: each of its reports in order (at most
// limits.maxReportsPerFile, one row for the rest), then each of its series
// tables (course/TableCheck.h: at most MaxTablesPerFile), or one row for a
// file with neither. When `cancel` is set, it stops between reports or
// tables (a series under way stops too) and returns no row: the work is not
// checked. Each series table made again is added to `tables`, under its
// student, where `tables` is given.
std::vector<CheckedItem> CheckSubmissionFile(const SubmissionFile& file, const SubmissionCourse& course,
                                             const DocumentTextReader& read,
                                             const std::atomic<bool>* cancel = nullptr,
                                             const SubmissionLimits& limits = {},
                                             TablesByStudent* tables = nullptr);

struct SubmissionControl {
    const std::atomic<bool>* cancel = nullptr;              // set: no further report is checked
    std::function<void(std::size_t, std::size_t)> progress; // works done, works in all; after each
};

struct SubmissionCheck {
    std::vector<CheckedItem> items; // in the works' order
    TablesByStudent tables;         // the series tables made again, for the grading
    std::size_t filesDone = 0;
    std::size_t files = 0;
    bool cancelled = false; // the rows stand for the works checked before
};

// Every work of `files`, one after another.
SubmissionCheck CheckSubmissions(const std::vector<SubmissionFile>& files, const SubmissionCourse& course,
                                 const DocumentTextReader& read, const SubmissionControl& control = {},
                                 const SubmissionLimits& limits = {});

} // namespace packetsim

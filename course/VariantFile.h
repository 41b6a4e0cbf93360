#pragma once
// A student's variant as a file: UTF-8 text, a version line, then one
// "key = value" a line, and last a check code, an HMAC of the lines above
// it under a key derived from the course secret. The student's program reads
// the file without the secret; the teacher, who has it, can tell an edited
// file from the one that was handed out.
//
//   packetsim variant 1
//   assignment = Zadanie2
//   id = 1001
//   name = Иванов Иван
//   group = ИВТ-21
//   seed = 4015279021370121
//   attempt = 0
//   lambda1 = 0.13
//   t2 = 15
//   ...                          every parameter, by its option name
//   failures = on
//   task 2 = capacityP: 5; 10; 15; 20; 25
//   task 4 = failures: on; off
//   task 5 = runs: 10; 50; 200
//   check = 64 hex digits
//
// The check code covers the lines before it as written: "key = value", each
// ended by a line feed. So a file whose line ends an editor turned into CRLF,
// or that lost a blank at a line's end, still checks.

#include "course/CourseSecret.h"
#include "course/Variant.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace packetsim {

inline constexpr qsizetype MaxVariantFileBytes = 64 * 1024;

QByteArray WriteVariantFile(const Variant& variant, const CourseSecret& secret);

// Reads a variant file (untrusted: at most MaxVariantFileBytes, each key
// once, every value checked). Throws AppError of kind VariantRejected,
// "Файл варианта, строка N: ...", for a file it cannot take. Does not check
// the check code, which needs the secret; the student's line is 0.
Variant ReadVariantFile(QByteArrayView bytes);

// Whether the file's check code is the one WriteVariantFile gave it: false
// for an edited file. Throws VariantRejected as ReadVariantFile for a file
// that is no variant.
bool VariantCheckHolds(QByteArrayView bytes, const CourseSecret& secret);

// Reads the variant file at `path`: FileNotOpened when it cannot be read,
// VariantRejected as ReadVariantFile, the file's name in front.
Variant LoadVariantFile(const QString& path);

} // namespace packetsim

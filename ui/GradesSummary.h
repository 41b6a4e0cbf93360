#pragma once
// The check window's line on the grades: how many of the roster's students
// passed each task of the key, the first thing a teacher asks of them.

#include "course/CourseGrading.h"

#include <QString>

namespace packetsim {

// «Оценки по ключу: задание 2 зачтено у 1 из 3 студентов, задание 3 — у 0 из 3.»
QString GradesSummary(const CourseGrades& grades);

} // namespace packetsim

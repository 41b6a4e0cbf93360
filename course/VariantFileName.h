#pragma once
// The names of the variant files of a course, one per student, from their
// ids. An id is the roster's, and the roster is untrusted: a name made from
// it never leaves the folder it is written into, and two students never
// share one, on a file system that ignores case too.

#include "course/Roster.h"

#include <QString>

#include <vector>

namespace packetsim {

inline constexpr qsizetype MaxVariantFileStem = 80; // characters before ".variant"

// A file name of the id alone: letters, digits and "-_.@+" kept, any other
// character (a path separator, a blank, a colon) "_"; no leading or
// trailing dot or blank, so never "." or ".."; a name Windows reserves
// (CON, NUL, COM1...) gets a "_" in front; at most MaxVariantFileStem
// characters, "student" when nothing is left; then ".variant".
QString VariantFileName(const QString& studentId);

// Every student's file name, in the roster's order: VariantFileName, and
// where two ids give one name (ignoring case), the later ones "-2", "-3"...
// before ".variant".
std::vector<QString> VariantFileNames(const Roster& roster);

} // namespace packetsim

#pragma once
// A course's variant template: a small text file the teacher edits, saying
// which parameters vary from student to student and over which values,
// which stay fixed, under which constraints the drawn values must stand,
// and which parameter each task of the assignment varies.
// assets/variant-template.txt is the commented example and the default.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

namespace packetsim {

// A parameter's values with "." as decimal separator ("on" and "off" for the
// failures check box), as experiments/ModelParameters.h holds them.
struct VariedParameter {
    std::size_t parameter = 0;
    QStringList values; // a student gets one of them
    int line = 0;
};

struct FixedParameter {
    std::size_t parameter = 0;
    QString value;
    int line = 0;
};

enum class Relation { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// "t2 != t3", "t4 >= t2", "Lambda1 < 0,1": a parameter against another or a number.
struct Constraint {
    std::size_t left = 0;
    Relation relation = Relation::Equal;
    std::optional<std::size_t> right; // the other parameter, or none for `number`
    double number = 0;
    QString text; // as the template writes it, for messages
    int line = 0;
};

// A task of the assignment and the parameter it varies, over the given
// values (none when the task leaves them to the student). A task that
// varies no parameter but repeats runs ("task 5: runs in 10, 50, 200") has
// no parameter, and its values are numbers of runs a point.
struct TaskPlan {
    int task = 0;
    std::optional<std::size_t> parameter;
    QStringList values;
    int line = 0;
};

struct VariantTemplate {
    QString assignment;                  // mixed into every variant: a new assignment gives new variants
    std::vector<VariedParameter> varied; // in the template's order, which the draws follow
    std::vector<FixedParameter> fixed;
    std::vector<Constraint> constraints;
    std::vector<TaskPlan> tasks; // by task number
    // The least distance (course/VariantRules.h) between two students'
    // variants; 0 lets two students have the same.
    double minDistance = 0;
};

inline constexpr qsizetype MaxTemplateBytes = 64 * 1024;
inline constexpr int MaxTemplateTasks = 20;
inline constexpr qsizetype MaxTaskValues = 100; // a task's values, which its variant file lists
inline constexpr qsizetype MaxAssignmentName = 100;

// Reads a template (UTF-8 or Windows-1251, at most MaxTemplateBytes). Throws
// AppError of kind TemplateRejected, "Шаблон вариантов, строка N: ...", for a
// line it cannot read: an unknown parameter, values that a series of the
// window would refuse, a parameter given twice, a constraint on a parameter
// neither varied nor fixed, a task given twice.
VariantTemplate ReadVariantTemplate(QByteArrayView bytes);

// The built-in template, assets/variant-template.txt.
VariantTemplate DefaultVariantTemplate();

// Reads the template file at `path`: FileNotOpened when it cannot be read,
// TemplateRejected as ReadVariantTemplate, the file's name in front.
VariantTemplate LoadVariantTemplate(const QString& path);

} // namespace packetsim

#include "course/Gradebook.h"

#include "experiments/NumberFormat.h"

#include <set>

namespace packetsim {

namespace {

QString Points(double points) {
    return QString::number(points, 'g', 6);
}

std::string Cell(const QString& text) {
    return CsvCell(text.toStdString());
}

} // namespace

std::string GradebookHeader(bool graded) {
    return graded ? "file,student,item,verdict,reason,task,grade\n" : "file,student,item,verdict,reason\n";
}

std::string GradebookRow(const CheckedItem& item, bool graded) {
    std::string row = Cell(item.file) + ',' + Cell(item.student) + ',' + Cell(item.item) + ',' +
                      VerdictName(item.verdict) + ',' + Cell(item.reason);
    if (graded) {
        row += ',';
        if (item.task) {
            row += std::to_string(*item.task) + ',' + Points(item.grade).toStdString();
        } else {
            row += ',';
        }
    }
    return row + '\n';
}

QByteArray GradebookCsv(const std::vector<CheckedItem>& items, bool graded) {
    std::string text = GradebookHeader(graded);
    for (const CheckedItem& item : items) {
        text += GradebookRow(item, graded);
    }
    return QByteArray::fromStdString(text);
}

double StudentGrades::total() const {
    double sum = 0;
    for (const TaskGrade& grade : tasks) {
        sum += grade.points;
    }
    return sum;
}

KeyByStudent KeyOfStudents(const std::vector<KeyRow>& key) {
    KeyByStudent byStudent;
    for (const KeyRow& row : key) {
        byStudent[row.student][row.task].push_back(row);
    }
    return byStudent;
}

std::vector<int> KeyTasks(const KeyByStudent& key) {
    std::set<int> tasks;
    for (const auto& [student, byTask] : key) {
        for (const auto& [task, rows] : byTask) {
            tasks.insert(task);
        }
    }
    return {tasks.begin(), tasks.end()};
}

StudentGrades GradeStudent(const Student& student, const KeyByStudent& key, const std::vector<int>& tasks,
                           const std::vector<TaskAnswer>& answers) {
    StudentGrades grades;
    grades.student = student;
    static const std::map<int, std::vector<KeyRow>> none;
    const auto found = key.find(student.id);
    const std::map<int, std::vector<KeyRow>>& byTask = found == key.end() ? none : found->second;
    for (const int task : tasks) {
        const auto rows = byTask.find(task);
        if (rows == byTask.end()) {
            grades.tasks.push_back(GradeTask(task, {}, std::nullopt));
            continue;
        }
        grades.tasks.push_back(GradeTask(task, rows->second, AnswerForTask(rows->second, answers)));
    }
    return grades;
}

QByteArray GradesCsv(const std::vector<StudentGrades>& grades, const std::vector<int>& tasks) {
    std::string csv = "\xEF\xBB\xBFid,name,group";
    for (const int task : tasks) {
        csv += ',' + Cell(QStringLiteral("Задание %1").arg(task));
    }
    csv += ',' + Cell(QStringLiteral("Итого")) + '\n';
    for (const StudentGrades& student : grades) {
        csv +=
            Cell(student.student.id) + ',' + Cell(student.student.name) + ',' + Cell(student.student.group);
        for (const TaskGrade& grade : student.tasks) {
            csv += ',' + Points(grade.points).toStdString();
        }
        csv += ',' + Points(student.total()).toStdString() + '\n';
    }
    return QByteArray::fromStdString(csv);
}

} // namespace packetsim

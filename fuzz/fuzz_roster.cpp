// Any bytes as a roster file: a roster whose students keep every rule the
// reader promises, or RosterRejected with its reason; never a crash, a hang
// or work beyond the file's bound.
#include "course/Roster.h"
#include "course/TextDecoding.h"
#include "text/AppError.h"

#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void CheckField(const QString& field) {
    if (field.size() > packetsim::MaxRosterField) {
        std::abort();
    }
    for (const QChar c : field) {
        if (packetsim::IsControlCharacter(c)) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const packetsim::Roster roster = packetsim::ReadRoster(bytes);
        if (roster.students.size() > packetsim::MaxRosterStudents) {
            std::abort();
        }
        QSet<QString> ids;
        int line = 1;
        for (const packetsim::Student& student : roster.students) {
            if (student.id.isEmpty() || student.name.isEmpty() || ids.contains(student.id) ||
                student.line <= line) {
                std::abort();
            }
            ids.insert(student.id);
            line = student.line;
            CheckField(student.id);
            CheckField(student.group);
            // A name joined from «Фамилия» and «Имя» may be one blank longer than either.
            if (student.name.size() > 2 * packetsim::MaxRosterField + 1) {
                std::abort();
            }
        }
    } catch (const packetsim::AppError& error) {
        if (error.kind() != packetsim::ErrorKind::RosterRejected ||
            !error.message().startsWith(QStringLiteral("Список студентов"))) {
            std::abort();
        }
    }
    return 0;
}

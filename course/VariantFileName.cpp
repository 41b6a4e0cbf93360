#include "course/VariantFileName.h"

#include <QSet>

namespace packetsim {

namespace {

const QLatin1StringView Extension(".variant");

bool Kept(QChar c) {
    return c.isLetterOrNumber() || QStringView(u"-_.@+").contains(c);
}

// The device names Windows opens instead of a file, with any extension.
bool ReservedOnWindows(const QString& stem) {
    const QString base = stem.section(u'.', 0, 0).toUpper();
    static const QStringList names{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                   QStringLiteral("NUL")};
    if (names.contains(base)) {
        return true;
    }
    return base.size() == 4 &&
           (base.startsWith(QLatin1StringView("COM")) || base.startsWith(QLatin1StringView("LPT"))) &&
           base[3] >= u'0' && base[3] <= u'9';
}

} // namespace

QString VariantFileName(const QString& studentId) {
    QString stem;
    for (const QChar c : studentId) {
        // A surrogate pair (a letter beyond the first plane) is kept whole only as "_":
        // the checks here go character by character.
        stem += Kept(c) && !c.isSurrogate() ? c : u'_';
    }
    stem = stem.left(MaxVariantFileStem);
    while (!stem.isEmpty() && (stem.front() == u'.' || stem.front() == u' ')) {
        stem.remove(0, 1);
    }
    while (!stem.isEmpty() && (stem.back() == u'.' || stem.back() == u' ')) {
        stem.chop(1);
    }
    if (stem.isEmpty()) {
        stem = QStringLiteral("student");
    }
    if (ReservedOnWindows(stem)) {
        stem.prepend(u'_');
    }
    return stem + Extension;
}

std::vector<QString> VariantFileNames(const Roster& roster) {
    std::vector<QString> names;
    QSet<QString> taken; // in lower case
    for (const Student& student : roster.students) {
        const QString name = VariantFileName(student.id);
        const QString stem = name.chopped(Extension.size());
        QString chosen = name;
        for (int k = 2; taken.contains(chosen.toLower()); ++k) {
            chosen = stem + u'-' + QString::number(k) + Extension;
        }
        taken.insert(chosen.toLower());
        names.push_back(chosen);
    }
    return names;
}

} // namespace packetsim

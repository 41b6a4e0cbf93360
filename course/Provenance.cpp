#include "course/Provenance.h"

#include "course/ProvenanceText.h"

#include <limits>
#include <vector>

namespace packetsim {

namespace {

using namespace provenance_text;

QString OnOff(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

QString YesNo(bool yes) {
    return yes ? QStringLiteral("yes") : QStringLiteral("no");
}

std::vector<Item> Items(const Provenance& provenance) {
    std::vector<Item> items;
    const auto add = [&items](const QString& key, const QString& value) {
        items.push_back({key, Encoded(value)});
    };
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        add(ParameterOption(i), provenance.parameters.texts[i]);
    }
    add(QStringLiteral("failures"), OnOff(provenance.parameters.failures));
    add(QStringLiteral("switched"), YesNo(provenance.failuresSwitched));
    add(QStringLiteral("seed"), QString::number(provenance.seed));
    add(QStringLiteral("run"), QString::number(provenance.run));
    add(QStringLiteral("drawn"), QString::number(provenance.drawnBefore));
    if (provenance.variant) {
        add(QStringLiteral("student"), provenance.variant->studentId);
        add(QStringLiteral("assignment"), provenance.variant->assignment);
        add(QStringLiteral("attempt"), QString::number(provenance.variant->attempt));
    }
    add(QStringLiteral("version"), provenance.version);
    return items;
}

// Where the label ends in a line that begins with it.
std::optional<qsizetype> LabelEnd(QStringView line) {
    return provenance_text::LabelEnd(line, u"Параметры", u"прогона:");
}

ProvenanceReading Refused(const QString& reason) {
    return {std::nullopt, reason};
}

} // namespace

bool operator==(const Provenance& a, const Provenance& b) {
    return a.parameters.texts == b.parameters.texts && a.parameters.failures == b.parameters.failures &&
           a.failuresSwitched == b.failuresSwitched && a.seed == b.seed && a.run == b.run &&
           a.drawnBefore == b.drawnBefore && a.variant == b.variant && a.version == b.version;
}

QString ProvenanceLabel() {
    return QStringLiteral("Параметры прогона:");
}

QString ProvenanceLine(const Provenance& provenance) {
    const QString content = Joined(Items(provenance));
    return ProvenanceLabel() + u' ' + content + QStringLiteral(" check=") + CheckCode(content);
}

bool IsProvenanceLine(QStringView line) {
    return LabelEnd(line).has_value();
}

ProvenanceReading ReadProvenanceLine(QStringView line) {
    if (line.size() > MaxProvenanceLine) {
        return Refused(QStringLiteral("строка длиннее %1 знаков").arg(MaxProvenanceLine));
    }
    const std::optional<qsizetype> labelEnd = LabelEnd(line);
    if (!labelEnd) {
        return Refused(QStringLiteral("строка не начинается словами «%1»").arg(ProvenanceLabel()));
    }
    const QStringView rest = line.mid(*labelEnd);
    LineReader reader(Words(rest));
    Provenance provenance;
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        const std::optional<QString> text = reader.take(ParameterOption(i));
        if (!text) {
            return Refused(reader.reason());
        }
        provenance.parameters.texts[i] = *text;
    }
    const std::optional<bool> failures =
        reader.choice(QStringLiteral("failures"), QStringLiteral("on"), QStringLiteral("off"));
    const std::optional<bool> switched =
        failures ? reader.choice(QStringLiteral("switched"), QStringLiteral("yes"), QStringLiteral("no"))
                 : std::nullopt;
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    const auto seed = switched ? reader.number(QStringLiteral("seed"), most) : std::nullopt;
    const auto run = seed ? reader.number(QStringLiteral("run"), most) : std::nullopt;
    const auto drawn = run ? reader.number(QStringLiteral("drawn"), most) : std::nullopt;
    if (!drawn) {
        return Refused(reader.reason());
    }
    provenance.parameters.failures = *failures;
    provenance.failuresSwitched = *switched;
    provenance.seed = *seed;
    provenance.run = *run;
    provenance.drawnBefore = *drawn;
    if (provenance.run == 0) {
        return Refused(QStringLiteral("«run=0»: прогоны считаются с 1"));
    }
    if (reader.nextIs(QStringLiteral("student"))) {
        const auto student = reader.take(QStringLiteral("student"));
        const auto assignment = student ? reader.take(QStringLiteral("assignment")) : std::nullopt;
        const auto attempt =
            assignment ? reader.number(QStringLiteral("attempt"), std::numeric_limits<std::uint32_t>::max())
                       : std::nullopt;
        if (!attempt) {
            return Refused(reader.reason());
        }
        if (student->isEmpty() || assignment->isEmpty()) {
            return Refused(QStringLiteral("вариант без студента или без задания"));
        }
        provenance.variant = VariantMark{*student, *assignment, static_cast<std::uint32_t>(*attempt)};
    }
    const std::optional<QString> version = reader.take(QStringLiteral("version"));
    if (!version) {
        return Refused(reader.reason());
    }
    provenance.version = *version;
    const std::vector<Item> items = reader.read();
    const std::optional<QString> check = reader.take(QStringLiteral("check"));
    if (!check) {
        return Refused(reader.reason());
    }
    if (reader.left() > 0) {
        return Refused(
            QStringLiteral("после кода проверки лишнее: «%1»").arg(LineReader::shown(reader.nextWord())));
    }
    if (check->toLower() != CheckCode(Joined(items))) {
        return Refused(QStringLiteral("код проверки не сходится: строку изменили или переписали с ошибкой"));
    }
    return {provenance, {}};
}

} // namespace packetsim

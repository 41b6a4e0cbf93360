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
    AddFieldTexts(items, provenance.parameters);
    add(QStringLiteral("failures"), OnOff(provenance.parameters.failures));
    add(QStringLiteral("switched"), YesNo(provenance.failuresSwitched));
    add(QStringLiteral("seed"), QString::number(provenance.seed));
    add(QStringLiteral("run"), QString::number(provenance.run));
    add(QStringLiteral("drawn"), QString::number(provenance.drawnBefore));
    AddLineEnd(items, {provenance.variant, provenance.version});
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
    return SignedLine(ProvenanceLabel(), Items(provenance));
}

bool IsProvenanceLine(QStringView line) {
    return LabelEnd(line).has_value();
}

ProvenanceReading ReadProvenanceLine(QStringView line) {
    LineReader reader = ItemsAfterLabel(line, u"Параметры", u"прогона:");
    Provenance provenance;
    if (reader.failed() || !ReadFieldTexts(reader, provenance.parameters)) {
        return Refused(reader.reason());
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
    const std::optional<LineEnd> end = ReadLineEnd(reader);
    if (!end) {
        return Refused(reader.reason());
    }
    provenance.variant = end->variant;
    provenance.version = end->version;
    return {provenance, {}};
}

} // namespace packetsim

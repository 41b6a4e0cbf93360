#include "course/SeriesProvenance.h"

#include "course/ProvenanceText.h"
#include "experiments/Figures.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <limits>

namespace packetsim {

namespace {

using namespace provenance_text;

constexpr std::size_t MaxAxes = 2;

QString Shortest(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString WithPoint(QString text, QChar separator) {
    return separator == u'.' ? text : text.replace(separator, u'.');
}

std::vector<Item> Items(const SeriesProvenance& provenance) {
    std::vector<Item> items;
    const auto add = [&items](const QString& key, const QString& value) {
        items.push_back({key, Encoded(value)});
    };
    AddFieldTexts(items, provenance.parameters);
    add(QStringLiteral("failures"),
        provenance.parameters.failures ? QStringLiteral("on") : QStringLiteral("off"));
    for (const SeriesAxis& axis : provenance.axes) {
        add(QStringLiteral("vary"), ParameterOption(axis.parameter));
        QStringList values;
        for (const QString& value : axis.axis.values) {
            values << Encoded(value);
        }
        // Each value encoded on its own, so that a "," inside one stays apart from the ones between.
        items.push_back({QStringLiteral("values"), values.join(u',')});
    }
    add(QStringLiteral("runs"), QString::number(provenance.runsPerPoint));
    if (provenance.precision) {
        add(QStringLiteral("goal"), QString::fromStdString(Figures().at(provenance.precision->figure).name));
        add(QStringLiteral("share"), Shortest(provenance.precision->relative));
        add(QStringLiteral("most"), QString::number(provenance.precision->maxRuns));
    }
    add(QStringLiteral("streams"),
        provenance.separateStreams ? QStringLiteral("separate") : QStringLiteral("one"));
    add(QStringLiteral("seed"), QString::number(provenance.seed));
    add(QStringLiteral("complete"), provenance.complete ? QStringLiteral("yes") : QStringLiteral("no"));
    AddLineEnd(items, {provenance.variant, provenance.version});
    return items;
}

std::optional<qsizetype> LabelEnd(QStringView line) {
    return provenance_text::LabelEnd(line, u"Параметры", u"серии:");
}

SeriesProvenanceReading Refused(const QString& reason) {
    return {std::nullopt, reason};
}

// The values of a varied parameter, "," between them, each encoded.
std::optional<QStringList> AxisValues(LineReader& reader, std::size_t parameter) {
    if (reader.left() == 0 || !reader.nextIs(QStringLiteral("values"))) {
        return reader.fail(QStringLiteral("после «vary=…» нет «values=…»"));
    }
    // Read as one item for the check code; its values are decoded apart.
    const QStringView word = reader.nextWord().mid(QStringLiteral("values=").size());
    const QList<QStringView> parts = word.split(u',');
    if (static_cast<std::size_t>(parts.size()) > MaxSeriesAxisValues) {
        return reader.fail(QStringLiteral("больше %1 значений параметра").arg(MaxSeriesAxisValues));
    }
    QStringList values;
    for (const QStringView part : parts) {
        const std::optional<QString> value = Decoded(part);
        if (!value || value->isEmpty()) {
            return reader.fail(QStringLiteral("значение «%1» записано не так, как его пишет программа")
                                   .arg(LineReader::shown(part)));
        }
        if (parameter == FailuresParameter && *value != u"on" && *value != u"off") {
            return reader.fail(
                QStringLiteral("сбои бывают только on и off, не «%1»").arg(LineReader::shown(*value)));
        }
        values << *value;
    }
    reader.accept(QStringLiteral("values"), word.toString());
    return values;
}

std::optional<SeriesAxis> Axis(LineReader& reader) {
    const std::optional<QString> name = reader.take(QStringLiteral("vary"));
    if (!name) {
        return std::nullopt;
    }
    const std::optional<std::size_t> parameter = ParameterOfOption(*name);
    if (!parameter) {
        return reader.fail(QStringLiteral("«vary=%1»: такого параметра нет").arg(LineReader::shown(*name)));
    }
    std::optional<QStringList> values = AxisValues(reader, *parameter);
    if (!values) {
        return std::nullopt;
    }
    return SeriesAxis{*parameter, SweepAxis{*name, std::move(*values)}};
}

std::optional<PrecisionGoal> Goal(LineReader& reader) {
    const std::optional<QString> figure = reader.take(QStringLiteral("goal"));
    const std::optional<QString> share = figure ? reader.take(QStringLiteral("share")) : std::nullopt;
    const std::optional<std::uint64_t> most =
        share ? reader.number(QStringLiteral("most"), std::numeric_limits<std::uint32_t>::max())
              : std::nullopt;
    if (!most) {
        return std::nullopt;
    }
    const int index = FigureIndex(figure->toStdString());
    if (index < 0) {
        return reader.fail(
            QStringLiteral("«goal=%1»: такого показателя нет").arg(LineReader::shown(*figure)));
    }
    bool ok = false;
    const double relative = share->toDouble(&ok);
    if (!ok || !std::isfinite(relative) || relative <= 0 || Shortest(relative) != *share) {
        return reader.fail(QStringLiteral("«share=%1»: не доля больше 0").arg(LineReader::shown(*share)));
    }
    return PrecisionGoal{static_cast<std::size_t>(index), relative, *most};
}

} // namespace

bool operator==(const SeriesProvenance& a, const SeriesProvenance& b) {
    const auto sameAxes = [](const std::vector<SeriesAxis>& x, const std::vector<SeriesAxis>& y) {
        if (x.size() != y.size()) {
            return false;
        }
        for (std::size_t k = 0; k < x.size(); ++k) {
            if (x[k].parameter != y[k].parameter || x[k].axis.name != y[k].axis.name ||
                x[k].axis.values != y[k].axis.values) {
                return false;
            }
        }
        return true;
    };
    const auto sameGoal = [](const std::optional<PrecisionGoal>& x, const std::optional<PrecisionGoal>& y) {
        return x.has_value() == y.has_value() &&
               (!x || (x->figure == y->figure && x->relative == y->relative && x->maxRuns == y->maxRuns));
    };
    return a.parameters.texts == b.parameters.texts && a.parameters.failures == b.parameters.failures &&
           sameAxes(a.axes, b.axes) && a.runsPerPoint == b.runsPerPoint &&
           sameGoal(a.precision, b.precision) && a.separateStreams == b.separateStreams && a.seed == b.seed &&
           a.complete == b.complete && a.variant == b.variant && a.version == b.version;
}

QString SeriesProvenanceLabel() {
    return QStringLiteral("Параметры серии:");
}

QString SeriesProvenanceLine(const SeriesProvenance& provenance) {
    return SignedLine(SeriesProvenanceLabel(), Items(provenance));
}

bool IsSeriesProvenanceLine(QStringView line) {
    return LabelEnd(line).has_value();
}

SeriesProvenanceReading ReadSeriesProvenanceLine(QStringView line) {
    LineReader reader = ItemsAfterLabel(line, u"Параметры", u"серии:");
    SeriesProvenance provenance;
    if (reader.failed() || !ReadFieldTexts(reader, provenance.parameters)) {
        return Refused(reader.reason());
    }
    const std::optional<bool> failures =
        reader.choice(QStringLiteral("failures"), QStringLiteral("on"), QStringLiteral("off"));
    if (!failures) {
        return Refused(reader.reason());
    }
    provenance.parameters.failures = *failures;
    while (reader.nextIs(QStringLiteral("vary"))) {
        std::optional<SeriesAxis> axis = Axis(reader);
        if (!axis) {
            return Refused(reader.reason());
        }
        if (provenance.axes.size() == MaxAxes) {
            return Refused(QStringLiteral("серия варьирует больше двух параметров"));
        }
        for (const SeriesAxis& other : provenance.axes) {
            if (other.parameter == axis->parameter) {
                return Refused(QStringLiteral("параметр «%1» варьируется дважды").arg(axis->axis.name));
            }
        }
        provenance.axes.push_back(std::move(*axis));
    }
    if (provenance.axes.empty()) {
        return Refused(QStringLiteral("серия не варьирует ни одного параметра"));
    }
    const std::optional<std::uint64_t> runs =
        reader.number(QStringLiteral("runs"), std::numeric_limits<std::uint64_t>::max());
    if (!runs) {
        return Refused(reader.reason());
    }
    if (*runs == 0) {
        return Refused(QStringLiteral("«runs=0»: в точке нет прогонов"));
    }
    provenance.runsPerPoint = *runs;
    if (reader.nextIs(QStringLiteral("goal"))) {
        provenance.precision = Goal(reader);
        if (!provenance.precision) {
            return Refused(reader.reason());
        }
    }
    const std::optional<bool> separate =
        reader.choice(QStringLiteral("streams"), QStringLiteral("separate"), QStringLiteral("one"));
    const auto seed = separate
                          ? reader.number(QStringLiteral("seed"), std::numeric_limits<std::uint64_t>::max())
                          : std::nullopt;
    const auto complete =
        seed ? reader.choice(QStringLiteral("complete"), QStringLiteral("yes"), QStringLiteral("no"))
             : std::nullopt;
    if (!complete) {
        return Refused(reader.reason());
    }
    provenance.separateStreams = *separate;
    provenance.seed = *seed;
    provenance.complete = *complete;
    const std::optional<LineEnd> end = ReadLineEnd(reader);
    if (!end) {
        return Refused(reader.reason());
    }
    provenance.variant = end->variant;
    provenance.version = end->version;
    return {provenance, {}};
}

SeriesProvenance SeriesProvenanceOf(const SeriesPlan& plan) {
    const QChar separator = plan.formats.decimalSeparator;
    SeriesProvenance provenance;
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        provenance.parameters.texts[i] = WithPoint(plan.base.texts[i], separator);
    }
    provenance.parameters.failures = plan.base.failures;
    for (const SeriesAxis& axis : plan.axes) {
        SeriesAxis written = axis;
        for (QString& value : written.axis.values) {
            value = WithPoint(value, separator);
        }
        provenance.axes.push_back(std::move(written));
    }
    provenance.runsPerPoint = plan.runsPerPoint;
    provenance.precision = plan.precision;
    provenance.separateStreams = plan.separateStreams;
    provenance.seed = plan.seed;
    return provenance;
}

SeriesPlan PlanOf(const SeriesProvenance& provenance, const QDateTime& reportDate) {
    SeriesPlan plan;
    plan.base = provenance.parameters;
    plan.formats = LocaleFormats::defaults();
    plan.reportDate = reportDate;
    plan.axes = provenance.axes;
    plan.runsPerPoint = provenance.runsPerPoint;
    plan.seed = provenance.seed;
    plan.precision = provenance.precision;
    plan.separateStreams = provenance.separateStreams;
    return plan;
}

} // namespace packetsim

#include "batch/ParsedRun.h"
#include "experiments/Figures.h"
#include "experiments/NumberFormat.h"
#include "experiments/PointSetting.h"
#include "text/AppError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace packetsim {

namespace {

double Real(const QJsonValue& value) {
    // A null, which is what JsonNumber writes for a non-finite value, or a missing key becomes NaN
    // and not 0.
    return value.isDouble() ? value.toDouble() : std::numeric_limits<double>::quiet_NaN();
}

// A figure of Figures() from where the JSON run object keeps it: at the top
// ("modelTime"), in a per-link array ("transfersAB1": transfers[0]) or in the
// series ("t3.mean": series[2].mean).
double FigureOf(const QJsonObject& run, const std::string& name) {
    const QString key = QString::fromStdString(name);
    if (run.contains(key)) {
        return Real(run[key]);
    }
    for (const char* array : {"transfers", "failTicks", "utilisation"}) {
        for (int link = 0; link < 4; ++link) {
            if (name == std::string(array) + LinkNames[link]) {
                return Real(run[QLatin1String(array)].toArray().at(link));
            }
        }
    }
    // For "t3.mean" dot is 2, so mid(1, 1) is "3", the index is 3 - 1 = 2 and the member is
    // "mean".
    const auto dot = key.indexOf(u'.');
    const int series = key.mid(1, dot - 1).toInt() - 1;
    return Real(run[QLatin1String("series")].toArray().at(series).toObject().value(key.mid(dot + 1)));
}

std::string ParameterCell(const QJsonValue& value, std::size_t column) {
    if (column == FailuresParameter) {
        return value.toBool() ? "true" : "false";
    }
    return ParameterSpecs()[column].kind == ParameterKind::Count
               ? JsonNumber(static_cast<std::uint64_t>(value.toDouble()))
               : JsonNumber(value.toDouble());
}

} // namespace

ParsedRun ReadJsonRun(const std::string& line, const QString& path) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    const QJsonObject run = document.object();
    if (error.error != QJsonParseError::NoError || !run[QLatin1String("run")].isDouble()) {
        throw AppError(ErrorKind::RunsTableRejected,
                       QStringLiteral("%1: a line is not a run of --format json").arg(path));
    }
    ParsedRun parsed;
    for (std::size_t column = 0; column < ParameterColumns().size(); ++column) {
        const QJsonValue value = run[QString::fromStdString(ParameterColumns()[column])];
        if (value.isUndefined()) {
            throw AppError(ErrorKind::RunsTableRejected,
                           QStringLiteral("%1: a run has no %2")
                               .arg(path, QString::fromStdString(ParameterColumns()[column])));
        }
        parsed.parameters.push_back(ParameterCell(value, column));
    }
    // Run numbers are below 2^53 in any batch that could be run, so the double is exact.
    parsed.run = static_cast<std::uint64_t>(run[QLatin1String("run")].toDouble());
    if (const qint64 seed = run[QLatin1String("seed")].toInteger(-1); seed >= 0) {
        parsed.seed = static_cast<std::uint64_t>(seed);
    }
    parsed.finished = run[QLatin1String("error")].isNull();
    for (const auto& figure : Figures()) {
        parsed.figures.push_back(FigureOf(run, figure.name));
    }
    return parsed;
}

} // namespace packetsim

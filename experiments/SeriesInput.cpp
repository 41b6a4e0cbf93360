#include "experiments/SeriesInput.h"

#include "experiments/HeadlessWindow.h"
#include "experiments/SweepAxis.h"
#include "experiments/SweepGrid.h"
#include "model/InitialFields.h"
#include "model/Model.h"
#include "model/UniformStream.h"
#include "text/AppError.h"
#include "text/NumberText.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace packetsim {

namespace {

// The values field of one parameter as typed, for the window's messages.
class ValuesText {
  public:
    ValuesText(std::size_t parameter, QString text) : parameter_(parameter), text_(std::move(text)) {}

    [[noreturn]] void refuse(ErrorKind kind, const QString& what) const {
        throw AppError(
            kind, QStringLiteral("Значения «%1»: «%2» — %3.").arg(ParameterCaption(parameter_), text_, what));
    }

    const QString& text() const { return text_; }
    bool fractional() const { return ParameterSpecs().at(parameter_).kind == ParameterKind::Float; }

  private:
    std::size_t parameter_;
    QString text_;
};

// One number of a range: an optional sign, digits, and a decimal part after
// "." or ","; returned with "." for DecimalRange and the arithmetic.
QString RangeNumber(const ValuesText& values, const QString& part) {
    static const QRegularExpression plain(QStringLiteral("^[+-]?[0-9]*(?:[.,][0-9]*)?$"));
    const QString number = part.trimmed();
    if (!plain.match(number).hasMatch() || !number.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
        values.refuse(values.fractional() ? ErrorKind::FloatTextRejected : ErrorKind::IntegerTextRejected,
                      QStringLiteral("«%1» не число").arg(part.trimmed()));
    }
    if (!values.fractional() && number.contains(QRegularExpression(QStringLiteral("[.,]")))) {
        values.refuse(ErrorKind::IntegerTextRejected, QStringLiteral("«%1» не целое число").arg(number));
    }
    return QString(number).replace(u',', u'.');
}

QStringList RangeValues(const ValuesText& values, const QStringList& parts) {
    const QString from = RangeNumber(values, parts[0]);
    const QString to = RangeNumber(values, parts[1]);
    const QString step = RangeNumber(values, parts[2]);
    const double a = from.toDouble();
    const double b = to.toDouble();
    const double s = step.toDouble();
    if (!(s > 0)) {
        values.refuse(ErrorKind::SweepTextRejected,
                      QStringLiteral("шаг %1 должен быть больше нуля").arg(parts[2].trimmed()));
    }
    if (b < a) {
        values.refuse(
            ErrorKind::SweepTextRejected,
            QStringLiteral("начало %1 больше конца %2").arg(parts[0].trimmed(), parts[1].trimmed()));
    }
    // For the message only: DecimalRange counts exactly and refuses the same.
    const double count = std::floor((b - a) / s * (1 + 1e-12)) + 1;
    if (count > static_cast<double>(MaxAxisValues)) {
        values.refuse(ErrorKind::SweepTooLarge, QStringLiteral("это %1 значений, больше предела в %2")
                                                    .arg(QString::number(count, 'f', 0))
                                                    .arg(MaxAxisValues));
    }
    try {
        return DecimalRange(from, to, step, MaxAxisValues);
    } catch (const AppError&) {
        values.refuse(ErrorKind::SweepTextRejected, QStringLiteral("в числах диапазона слишком много цифр"));
    }
}

QStringList ListValues(const ValuesText& values) {
    const QChar separator = values.text().contains(u';') ? u';' : u',';
    QStringList list;
    for (const QString& value : values.text().split(separator)) {
        if (value.trimmed().isEmpty()) {
            values.refuse(ErrorKind::SweepTextRejected, QStringLiteral("в списке пустое значение"));
        }
        list.append(value.trimmed());
    }
    if (static_cast<std::size_t>(list.size()) > MaxAxisValues) {
        values.refuse(
            ErrorKind::SweepTooLarge,
            QStringLiteral("это %1 значений, больше предела в %2").arg(list.size()).arg(MaxAxisValues));
    }
    return list;
}

// A value as the main window's field reads it: a fractional one with the
// regional separator, a count as a whole number from 0 up.
QString FieldValue(const ValuesText& values, const QString& value, QChar decimalSeparator) {
    if (values.fractional()) {
        QString text = value;
        text.replace(u'.', decimalSeparator).replace(u',', decimalSeparator);
        try {
            ParseFloatText(text, decimalSeparator);
        } catch (const AppError&) {
            values.refuse(ErrorKind::FloatTextRejected, QStringLiteral("«%1» не число").arg(value));
        }
        return text;
    }
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    std::int32_t count = 0;
    try {
        count = ParseIntegerText(value);
    } catch (const AppError&) {
        values.refuse(
            ErrorKind::IntegerTextRejected,
            digits.match(value).hasMatch()
                ? QStringLiteral("«%1» больше %2").arg(value).arg(std::numeric_limits<std::int32_t>::max())
                : QStringLiteral("«%1» не целое число").arg(value));
    }
    if (count < 0) {
        values.refuse(ErrorKind::OutOfRange, QStringLiteral("«%1» меньше нуля; нужно целое число от 0 до %2")
                                                 .arg(value)
                                                 .arg(std::numeric_limits<std::int32_t>::max()));
    }
    return value;
}

void StartOnce(const ModelParameters& parameters, const SeriesPlan& plan) {
    // StartRun reads every field as the window's Start does; its draws come
    // from a stream of its own, not the process stream.
    ModelState state;
    UniformStream stream(plan.seed);
    HeadlessWindow window(parameters, state, plan.reportDate, plan.formats);
    StartRun(state, stream, window);
}

// The field whose text alone makes Start fail, the others at the window's
// initial texts: the one to name when a point's Start failed.
std::optional<std::size_t> FailingField(const ModelParameters& parameters, const SeriesPlan& plan) {
    for (std::size_t k = 0; k < ParameterCount; ++k) {
        ModelParameters alone = parameters;
        for (std::size_t other = 0; other < ParameterCount; ++other) {
            if (other != k) {
                alone.texts[other] =
                    InitialFieldText(ParameterSpecs()[other].field, plan.formats.decimalSeparator);
            }
        }
        try {
            StartOnce(alone, plan);
        } catch (const AppError&) {
            return k;
        }
    }
    return std::nullopt;
}

bool Varied(const SeriesPlan& plan, std::size_t parameter) {
    return std::any_of(plan.axes.begin(), plan.axes.end(),
                       [parameter](const SeriesAxis& axis) { return axis.parameter == parameter; });
}

} // namespace

SeriesAxis ReadSeriesAxis(std::size_t parameter, const QString& typed, QChar decimalSeparator) {
    const QString name = ParameterOption(parameter);
    if (parameter == FailuresParameter) {
        // A check box has two states; the series compares them both, in the
        // order the chart's axis names them: «нет», then «есть».
        return {parameter, {name, {QStringLiteral("off"), QStringLiteral("on")}}};
    }
    const ValuesText values(parameter, typed.trimmed());
    if (values.text().isEmpty()) {
        throw AppError(
            ErrorKind::SweepTextRejected,
            QStringLiteral("Значения «%1» не заданы: нужен список «1, 2, 5» или диапазон «от:до:шаг».")
                .arg(ParameterCaption(parameter)));
    }
    const QStringList parts = values.text().split(u':');
    if (parts.size() != 1 && parts.size() != 3) {
        values.refuse(ErrorKind::SweepTextRejected,
                      QStringLiteral("это не список «1, 2, 5» и не диапазон «от:до:шаг»"));
    }
    SeriesAxis axis{parameter, {name, {}}};
    for (const QString& value : parts.size() == 3 ? RangeValues(values, parts) : ListValues(values)) {
        axis.axis.values.append(FieldValue(values, value, decimalSeparator));
    }
    return axis;
}

QString AssignmentValues(std::size_t parameter, QChar decimalSeparator) {
    if (parameter == static_cast<std::size_t>(Field::EP)) {
        return QStringLiteral("5:25:5");
    }
    if (parameter == static_cast<std::size_t>(Field::T1)) {
        return QStringLiteral("0,16; 0,12; 0,1; 0,08; 0,06").replace(u',', decimalSeparator);
    }
    return {};
}

void CheckSeriesSize(const SeriesPlan& plan) {
    if (plan.runsPerPoint < 1 || plan.runsPerPoint > static_cast<std::uint64_t>(MaxRunsPerPoint)) {
        throw AppError(ErrorKind::SweepTooLarge, QStringLiteral("Прогонов в точке: %1 — нужно от 1 до %2.")
                                                     .arg(plan.runsPerPoint)
                                                     .arg(MaxRunsPerPoint));
    }
    QStringList counts;
    std::uint64_t points = 1;
    for (const SeriesAxis& axis : plan.axes) {
        counts.append(QString::number(axis.axis.values.size()));
        points *= static_cast<std::uint64_t>(axis.axis.values.size());
    }
    if (points > MaxSweepPoints) {
        throw AppError(ErrorKind::SweepTooLarge,
                       QStringLiteral("Серия из %1 = %2 точек — больше предела в %3 точек.")
                           .arg(counts.join(QStringLiteral(" × ")))
                           .arg(points)
                           .arg(MaxSweepPoints));
    }
    // The bound on what a series may hold, in the model's words.
    const std::uint64_t most =
        plan.precision ? std::max(plan.precision->maxRuns, plan.runsPerPoint) : plan.runsPerPoint;
    if (!SweepSizeProblem(static_cast<std::size_t>(points), most).isEmpty()) {
        Raise(ErrorKind::OutOfRange);
    }
}

void CheckSeriesInput(const SeriesPlan& plan) {
    CheckSeriesSize(plan);
    for (const ModelParameters& parameters : plan.points()) {
        try {
            StartOnce(parameters, plan);
        } catch (const AppError& error) {
            const auto field = FailingField(parameters, plan);
            if (!field) {
                throw;
            }
            const QString where = Varied(plan, *field) ? QStringLiteral("Значение «%1» = «%2»: %3")
                                                       : QStringLiteral("Поле главного окна «%1» = «%2»: %3");
            throw AppError(error.kind(),
                           where.arg(ParameterCaption(*field), parameters.texts[*field], error.message()));
        }
    }
}

} // namespace packetsim

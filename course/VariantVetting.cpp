#include "course/VariantVetting.h"

#include "experiments/PairedDifference.h"
#include "experiments/PointSetting.h"
#include "experiments/Replication.h"
#include "experiments/SweepRunner.h"
#include "theory/TickTheory.h"

#include <algorithm>
#include <thread>

namespace packetsim {

namespace {

constexpr auto Lambda1Parameter = static_cast<std::size_t>(Field::T1);
constexpr auto ThresholdParameter = static_cast<std::size_t>(Field::EP);

QString Decimal(double value) {
    return QString::number(value).replace(u'.', u',');
}

// A parameter set a task runs, and the task (0 for the variant's own run).
struct TaskPoint {
    ModelParameters parameters;
    int task = 0;
    bool needsStable = false;
};

bool Same(const ModelParameters& a, const ModelParameters& b) {
    return a.texts == b.texts && a.failures == b.failures;
}

ModelParameters With(const ModelParameters& base, std::size_t parameter, const QString& value) {
    ModelParameters parameters = base;
    SetParameterValue(parameters, parameter, value);
    return parameters;
}

// Every point of every task; a task that varies no parameter (or leaves its
// values to the student) runs the variant's own fields. Lambda1's points
// are meant to straddle saturation, the others to stay clear of it.
std::vector<TaskPoint> TaskPoints(const Variant& variant) {
    std::vector<TaskPoint> points{{variant.parameters, 0, false}};
    for (const TaskPlan& plan : variant.tasks) {
        const bool varies = plan.parameter && !plan.values.isEmpty();
        const bool stable = !varies || *plan.parameter != Lambda1Parameter;
        if (!varies) {
            points.push_back({variant.parameters, plan.task, stable});
            continue;
        }
        for (const QString& value : plan.values) {
            points.push_back({With(variant.parameters, *plan.parameter, value), plan.task, stable});
        }
    }
    return points;
}

TheoryInput InputOf(const ModelParameters& parameters) {
    const auto values = ReadValues(parameters, u'.');
    const auto count = [&](Field field) { return static_cast<std::uint32_t>(values[std::size_t(field)]); };
    TheoryInput input;
    input.lambda1 = values[std::size_t(Field::T1)];
    input.t2 = count(Field::T2);
    input.t3 = count(Field::T3);
    input.t4 = values[std::size_t(Field::T4)];
    input.t5 = count(Field::T5);
    input.t6 = count(Field::T6);
    input.capacityP = count(Field::EP);
    input.packetTotal = count(Field::Paket);
    input.failures = parameters.failures;
    return input;
}

// The BC stage's capacity as the theory's bound has it (both links fed
// alike): its normal transfers, unless the threshold switches every
// transfer to the reserve, or store B grows to the threshold because the
// normal ones cannot keep up and the reserve takes over.
double BcCapacity(const TickTheory& theory, double inflow) {
    const double normal =
        1 / theory.links[IndexBC1].occupancy.mean + 1 / theory.links[IndexBC2].occupancy.mean;
    const double reserve = 1 / theory.reserve[0].occupancy.mean + 1 / theory.reserve[1].occupancy.mean;
    if (theory.reserveNever) {
        return normal;
    }
    if (theory.reserveAlways) {
        return reserve;
    }
    return normal >= inflow ? normal : reserve;
}

// The ticks a run is expected to take: the first arrival's offset, the
// packets at the pace of the slowest of arrivals and the two stages, and the
// last packet's way through both.
double ExpectedTicks(const TickTheory& theory, const TheoryInput& input) {
    const double pace = std::min(theory.abThroughput, BcCapacity(theory, theory.abThroughput));
    return ArrivalOffset + input.packetTotal / pace + theory.links[IndexAB1].occupancy.mean +
           theory.links[IndexBC1].occupancy.mean;
}

class Vetting {
  public:
    Vetting(const Variant& variant, const VettingRules& rules)
        : variant_(variant), rules_(rules), points_(TaskPoints(variant)) {}

    QString verdict() const;

  private:
    QString tooLong() const {
        return QStringLiteral("прогон не кончается за %1 тактов").arg(rules_.maxTicks);
    }
    QString byTheory() const;
    QString straddle(const TaskPlan& plan) const;
    QString byRuns() const;
    QString reserveMoves(const TaskPlan& plan) const;
    std::vector<RunResult> run(const std::vector<ModelParameters>& points, std::uint64_t runs) const;
    QString failed(const std::vector<RunResult>& results) const;

    const Variant& variant_;
    const VettingRules& rules_;
    std::vector<TaskPoint> points_;
};

QString Vetting::verdict() const {
    if (QString reason = byTheory(); !reason.isEmpty()) {
        return reason;
    }
    for (const TaskPlan& plan : variant_.tasks) {
        if (plan.parameter == Lambda1Parameter) {
            if (QString reason = straddle(plan); !reason.isEmpty()) {
                return reason;
            }
        }
    }
    // The reserve's runs before the others: most of the draws the runs put
    // back fail there, and its runs also end or not like the others.
    for (const TaskPlan& plan : variant_.tasks) {
        if (plan.parameter == ThresholdParameter && plan.values.size() >= 2) {
            if (QString reason = reserveMoves(plan); !reason.isEmpty()) {
                return reason;
            }
        }
    }
    return byRuns();
}

QString Vetting::byTheory() const {
    for (const TaskPoint& point : points_) {
        const TheoryInput input = InputOf(point.parameters);
        const TickTheory theory = TickTheoryOf(input);
        if (ExpectedTicks(theory, input) > static_cast<double>(rules_.maxTicks)) {
            return tooLong();
        }
        if (!point.needsStable) {
            continue;
        }
        if (theory.abLoad > rules_.stableLoad) {
            return QStringLiteral("нагрузка AB выше %1 в задании %2")
                .arg(Decimal(rules_.stableLoad))
                .arg(point.task);
        }
        if (theory.abThroughput / BcCapacity(theory, theory.abThroughput) >= 1) {
            return QStringLiteral("нагрузка BC не ниже 1 в задании %1").arg(point.task);
        }
    }
    return {};
}

QString Vetting::straddle(const TaskPlan& plan) const {
    bool stable = false;
    bool saturated = false;
    for (const QString& value : plan.values) {
        const double load = TickTheoryOf(InputOf(With(variant_.parameters, *plan.parameter, value))).abLoad;
        stable = stable || load <= rules_.stableLoad;
        saturated = saturated || load >= rules_.saturatedLoad;
    }
    if (stable && saturated) {
        return {};
    }
    return QStringLiteral("Lambda1 задания %1 не по обе стороны насыщения").arg(plan.task);
}

std::vector<RunResult> Vetting::run(const std::vector<ModelParameters>& points, std::uint64_t runs) const {
    std::vector<ReplicationSettings> settings;
    settings.reserve(points.size());
    for (const ModelParameters& parameters : points) {
        settings.push_back({parameters, {}, rules_.maxTicks});
        settings.back().keepReport = false;
    }
    std::vector<RunResult> results;
    results.reserve(points.size() * runs);
    const SweepSchedule schedule{points.size(), runs, 0, variant_.seed};
    const SweepWork<RunResult> work{
        [&](const SweepTask& task) { return RunReplication(settings[task.point], task.run, task.seed); },
        [&](const SweepTask&, RunResult&& result) { results.push_back(std::move(result)); }};
    const unsigned jobs = rules_.jobs != 0 ? rules_.jobs : std::max(1u, std::thread::hardware_concurrency());
    RunSweep(schedule, work, SweepControl{jobs, nullptr, {}});
    return results;
}

QString Vetting::failed(const std::vector<RunResult>& results) const {
    for (const RunResult& result : results) {
        if (result.error) {
            return result.error->kind == QLatin1String("TickLimit")
                       ? tooLong()
                       : QStringLiteral("прогон прерван ошибкой %1").arg(result.error->kind);
        }
    }
    return {};
}

QString Vetting::byRuns() const {
    std::vector<ModelParameters> distinct;
    for (const TaskPoint& point : points_) {
        const auto same = [&](const ModelParameters& other) { return Same(other, point.parameters); };
        if (std::none_of(distinct.begin(), distinct.end(), same)) {
            distinct.push_back(point.parameters);
        }
    }
    return failed(run(distinct, rules_.confirmRuns));
}

QString Vetting::reserveMoves(const TaskPlan& plan) const {
    const auto number = [](const QString& value) { return value.toDouble(); };
    const auto [low, high] =
        std::minmax_element(plan.values.begin(), plan.values.end(),
                            [&](const QString& a, const QString& b) { return number(a) < number(b); });
    const std::vector<RunResult> results = run({With(variant_.parameters, ThresholdParameter, *low),
                                                With(variant_.parameters, ThresholdParameter, *high)},
                                               rules_.reserveRuns);
    if (QString reason = failed(results); !reason.isEmpty()) {
        return reason;
    }
    std::vector<double> atLow;
    std::vector<double> atHigh;
    for (std::size_t k = 0; k < results.size(); ++k) {
        (k < rules_.reserveRuns ? atLow : atHigh).push_back(results[k].reservePercent);
    }
    const FigureSummary change = PairedDifference(atHigh, atLow);
    const bool clear = change.ci95 && (change.ci95->first > 0 || change.ci95->second < 0) &&
                       std::abs(change.mean) >= rules_.reserveChange;
    if (clear) {
        return {};
    }
    return QStringLiteral("доля резерва не меняется по «%1» задания %2")
        .arg(ParameterCaption(ThresholdParameter))
        .arg(plan.task);
}

} // namespace

QString VetVariant(const Variant& variant, const VettingRules& rules) {
    return Vetting(variant, rules).verdict();
}

} // namespace packetsim

#include "course/TaskGrade.h"

#include "course/StudentQuantile.h"
#include "experiments/Figures.h"
#include "experiments/ModelParameters.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace packetsim {

namespace {

// What a task asks about beyond the values: a figure's mean that moves one
// way as the parameter grows, or (spread) its interval that narrows.
struct Trend {
    std::string figure;
    int direction = 0; // +1: grows as the parameter's value grows; -1: falls
    bool spread = false;
    QString words; // what should happen, for the reason
};

std::optional<Trend> TaskTrend(int task) {
    switch (task) {
    case 2:
        return Trend{"reservePercent", -1, false, QStringLiteral("должна падать с ростом «{P}»")};
    case 3:
        return Trend{"meanQueueA", -1, false, QStringLiteral("должна расти с уменьшением «{P}»")};
    case 4:
        return Trend{"failTicksAB1", +1, false, QStringLiteral("со сбоями должно быть больше, чем без них")};
    case 5:
        return Trend{"reservePercent", -1, true, QStringLiteral("должен сужаться с ростом числа прогонов")};
    default:
        return std::nullopt;
    }
}

QString KeyValue(const QString& text) {
    return text.trimmed().replace(u',', u'.');
}

// A point's value as a number, so that "0.10" is "0.1" and points sort:
// the check box's "off" and "on" as 0 and 1.
std::optional<double> NumericValue(const QString& text) {
    const QString value = KeyValue(text).toLower();
    if (value == u"on") {
        return 1.0;
    }
    if (value == u"off") {
        return 0.0;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

bool SameValue(const QString& a, const QString& b) {
    const std::optional<double> x = NumericValue(a);
    const std::optional<double> y = NumericValue(b);
    return x && y ? *x == *y : KeyValue(a).compare(KeyValue(b), Qt::CaseInsensitive) == 0;
}

const AnswerPoint* FindPoint(const TaskAnswer& answer, const QString& value) {
    for (const AnswerPoint& point : answer.points) {
        if (SameValue(point.value, value)) {
            return &point;
        }
    }
    return nullptr;
}

QString ParameterWords(const QString& parameter) {
    if (parameter == QLatin1String(RunsParameter)) {
        return QStringLiteral("Прогонов в точке");
    }
    const std::optional<std::size_t> index = ParameterOfOption(parameter);
    return index ? ParameterCaption(*index) : parameter;
}

QString ValueWords(const QString& parameter, const QString& value) {
    const std::optional<std::size_t> index = ParameterOfOption(parameter);
    return index ? ValueCaption(*index, value) : value;
}

// The figure in the report's words without its unit: «вероятность подключ резерв.».
QString FigureWords(const std::string& figure) {
    return FigureLabel(figure).section(QStringLiteral(", "), 0, 0);
}

// As a student reads numbers: a decimal comma, two significant digits of
// the tolerance after it.
int DecimalsFor(double tolerance) {
    if (!(tolerance > 0) || !std::isfinite(tolerance)) {
        return 2;
    }
    return std::clamp(1 - static_cast<int>(std::floor(std::log10(tolerance))), 0, 6);
}

QString Decimal(double value, int decimals) {
    if (std::isnan(value)) {
        return QStringLiteral("—");
    }
    return QString::number(value + 0.0, 'f', decimals).replace(u'.', u',');
}

double KeyHalfWidth(const KeyRow& row) {
    return std::max(row.high - row.mean, row.mean - row.low);
}

// The spread of single runs that the key's interval says, from its runs.
double KeySpread(const KeyRow& row) {
    if (row.runs < 2) {
        return 0;
    }
    return KeyHalfWidth(row) * std::sqrt(static_cast<double>(row.runs)) / StudentT975(row.runs - 1);
}

// The student's half-width at a point of a task of `checks` points and
// figures: none below two runs. Their s, but never below the key's: twenty
// runs that happen to show no spread (a rare event not seen at all, s = 0)
// still get the interval their n deserves. The task as a whole is held to
// 95 %, each of its checks to 1 - 5 %/checks (Bonferroni), so that an
// honest table of fifteen checks does not fail one of them every other time.
std::optional<double> HalfWidth(const FigureSummary& summary, const KeyRow& row, std::size_t checks) {
    if (summary.count < 2 || !std::isfinite(summary.std) || !std::isfinite(summary.mean)) {
        return std::nullopt;
    }
    const double spread = std::max(summary.std, KeySpread(row));
    const double t = checks <= 1 ? StudentT975(summary.count - 1)
                                 : StudentTUpper(0.025 / static_cast<double>(checks), summary.count - 1);
    return t * spread / std::sqrt(static_cast<double>(summary.count));
}

// One figure at one point, where both the key and the answer have it.
struct Checked {
    const KeyRow* key = nullptr;
    const FigureSummary* summary = nullptr;
    std::optional<double> half; // of the tolerance
};

// The student's own 95 % half-width, as their table shows it.
double OwnHalfWidth(const FigureSummary& summary) {
    return StudentT975(summary.count - 1) * summary.std / std::sqrt(static_cast<double>(summary.count));
}

class Grader {
  public:
    Grader(int task, const std::vector<KeyRow>& key, const TaskAnswer& answer)
        : task_(task), key_(key), answer_(answer) {}

    QStringList reasons() {
        if (!provenanceHolds()) {
            return reasons_;
        }
        const std::vector<Checked> checked = checkPoints();
        if (reasons_.isEmpty()) {
            checkTrend(checked);
        }
        return reasons_;
    }

  private:
    bool provenanceHolds() {
        if (answer_.verdict != Verdict::Genuine) {
            reasons_.append(QStringLiteral("таблица не подтвердилась повторным прогоном: %1")
                                .arg(answer_.reason.isEmpty()
                                         ? QString::fromLatin1(VerdictName(answer_.verdict))
                                         : answer_.reason));
            return false;
        }
        if (!answer_.ownVariant) {
            reasons_.append(QStringLiteral("таблица получена не с полями вашего варианта"));
            return false;
        }
        const QString& parameter = key_.front().parameter;
        if (answer_.parameter.compare(parameter, Qt::CaseInsensitive) != 0) {
            reasons_.append(QStringLiteral("в таблице меняется «%1», а задание требует «%2»")
                                .arg(ParameterWords(answer_.parameter), ParameterWords(parameter)));
            return false;
        }
        return true;
    }

    std::vector<Checked> checkPoints() {
        std::vector<Checked> checked;
        QStringList missing;
        for (const KeyRow& row : key_) {
            const AnswerPoint* point = FindPoint(answer_, row.value);
            if (!point) {
                const QString words = PointWords(row.parameter, row.value);
                if (!missing.contains(words)) {
                    missing.append(words);
                }
                continue;
            }
            const int figure = FigureIndex(row.figure);
            if (figure < 0 || static_cast<std::size_t>(figure) >= point->figures.size()) {
                continue; // the key reader refuses unknown figures; a short answer has no such figure
            }
            const FigureSummary& summary = point->figures[static_cast<std::size_t>(figure)];
            checked.push_back({&row, &summary, checkFigure(row, summary)});
        }
        for (const QString& words : missing) {
            reasons_.append(QStringLiteral("в таблице нет точки %1").arg(words));
        }
        return checked;
    }

    std::optional<double> checkFigure(const KeyRow& row, const FigureSummary& summary) {
        const QString where =
            PointWords(row.parameter, row.value) + QStringLiteral(": ") + FigureWords(row.figure);
        if (!std::isfinite(summary.mean)) {
            reasons_.append(where + QStringLiteral(": нет значения (прогоны не закончились)"));
            return std::nullopt;
        }
        const std::optional<double> half = HalfWidth(summary, row, key_.size());
        if (!half) {
            reasons_.append(where + QStringLiteral(": в точке один прогон — по нему не оценить разброс"));
            return std::nullopt;
        }
        const double tolerance = *half + KeyHalfWidth(row);
        if (std::abs(summary.mean - row.mean) > tolerance) {
            const int decimals = DecimalsFor(tolerance);
            reasons_.append(QStringLiteral("%1 %2 вне %3 ± %4")
                                .arg(where, Decimal(summary.mean, decimals), Decimal(row.mean, decimals),
                                     Decimal(tolerance, decimals)));
        }
        return half;
    }

    void checkTrend(const std::vector<Checked>& checked) {
        const std::optional<Trend> trend = TaskTrend(task_);
        if (!trend) {
            return;
        }
        std::vector<Checked> points;
        for (const Checked& point : checked) {
            if (point.key->figure == trend->figure && point.half && NumericValue(point.key->value)) {
                points.push_back(point);
            }
        }
        std::sort(points.begin(), points.end(), [](const Checked& a, const Checked& b) {
            return *NumericValue(a.key->value) < *NumericValue(b.key->value);
        });
        for (std::size_t k = 1; k < points.size(); ++k) {
            if (trend->spread) {
                checkNarrowing(*trend, points[k - 1], points[k]);
            } else {
                checkStep(*trend, points[k - 1], points[k]);
            }
        }
    }

    QString stepWords(const Checked& a, const Checked& b) const {
        return QStringLiteral("%1 от %2 до %3")
            .arg(ParameterWords(a.key->parameter), ValueWords(a.key->parameter, a.key->value),
                 ValueWords(b.key->parameter, b.key->value));
    }

    // A step is held against the student only where the key shows it: the
    // key's intervals apart, in the task's direction, and the key's step
    // beyond the student's own 95 % noise of a difference of two means.
    void checkStep(const Trend& trend, const Checked& a, const Checked& b) {
        const double keyStep = b.key->mean - a.key->mean;
        const bool keyApart = b.key->low > a.key->high || b.key->high < a.key->low;
        const double noise = std::hypot(*a.half, *b.half);
        if (!keyApart || keyStep * trend.direction <= 0 || std::abs(keyStep) <= noise) {
            return;
        }
        const double step = b.summary->mean - a.summary->mean;
        if (step * trend.direction > 0) {
            return;
        }
        const int decimals = DecimalsFor(noise);
        const QString words =
            QString(trend.words).replace(QStringLiteral("{P}"), ParameterWords(a.key->parameter));
        reasons_.append(QStringLiteral("%1: %2 %3 (по ключу %4 → %5), а у вас %6 → %7")
                            .arg(stepWords(a, b), FigureWords(trend.figure), words,
                                 Decimal(a.key->mean, decimals), Decimal(b.key->mean, decimals),
                                 Decimal(a.summary->mean, decimals), Decimal(b.summary->mean, decimals)));
    }

    // More runs narrow the interval by t(n-1)/sqrt(n) whatever the spread;
    // where that ratio is 2 or more (10 to 50 runs, 50 to 200) a wider
    // interval is no chance of the student's sample but a fault.
    void checkNarrowing(const Trend& trend, const Checked& a, const Checked& b) {
        const std::uint64_t na = a.summary->count;
        const std::uint64_t nb = b.summary->count;
        if (KeyHalfWidth(*a.key) <= 0 || na < 2 || nb <= na) {
            return;
        }
        const double expected = (StudentT975(na - 1) / std::sqrt(static_cast<double>(na))) /
                                (StudentT975(nb - 1) / std::sqrt(static_cast<double>(nb)));
        const double wide = OwnHalfWidth(*a.summary);
        const double narrow = OwnHalfWidth(*b.summary);
        if (expected < 2 || narrow < wide) {
            return;
        }
        const int decimals = DecimalsFor(std::min(wide, narrow));
        reasons_.append(QStringLiteral("%1: интервал показателя «%2» %3, а у вас ± %4 → ± %5")
                            .arg(stepWords(a, b), FigureWords(trend.figure), trend.words,
                                 Decimal(wide, decimals), Decimal(narrow, decimals)));
    }

    int task_;
    const std::vector<KeyRow>& key_;
    const TaskAnswer& answer_;
    QStringList reasons_;
};

} // namespace

QString PointWords(const QString& parameter, const QString& value) {
    const std::optional<std::size_t> index = ParameterOfOption(parameter);
    const QString shown = index ? ValueCaption(*index, value) : value;
    return ParameterWords(parameter) + QStringLiteral(" = ") + QString(shown).replace(u'.', u',');
}

TaskGrade GradeTask(int task, const std::vector<KeyRow>& key, const std::optional<TaskAnswer>& answer) {
    TaskGrade grade;
    grade.task = task;
    if (key.empty()) {
        grade.reasons.append(QStringLiteral("в ключе нет этого задания для вас"));
        return grade;
    }
    if (!answer) {
        grade.reasons.append(QStringLiteral("в работе нет таблицы, где меняется «%1»")
                                 .arg(ParameterWords(key.front().parameter)));
        return grade;
    }
    grade.item = answer->item;
    grade.sources = answer->sources;
    grade.reasons = Grader(task, key, *answer).reasons();
    grade.passed = grade.reasons.isEmpty();
    grade.points = grade.passed ? TaskPoints : 0;
    return grade;
}

std::optional<TaskAnswer> AnswerForTask(const std::vector<KeyRow>& key,
                                        const std::vector<TaskAnswer>& answers) {
    if (key.empty()) {
        return std::nullopt;
    }
    const TaskAnswer* best = nullptr;
    std::pair<int, std::size_t> bestScore{-1, 0};
    for (const TaskAnswer& answer : answers) {
        if (answer.parameter.compare(key.front().parameter, Qt::CaseInsensitive) != 0) {
            continue;
        }
        const auto covered = static_cast<std::size_t>(std::count_if(
            key.begin(), key.end(), [&answer](const KeyRow& row) { return FindPoint(answer, row.value); }));
        const std::pair<int, std::size_t> score{answer.verdict == Verdict::Genuine && answer.ownVariant,
                                                covered};
        if (score > bestScore) {
            best = &answer;
            bestScore = score;
        }
    }
    return best ? std::optional(*best) : std::nullopt;
}

} // namespace packetsim

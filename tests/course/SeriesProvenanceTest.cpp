// The provenance line below a series' table: every item in order with a
// check code, read back as written whatever the blanks, and refused with its
// reason when a word processor, a slip or an editor has changed it.
#include "course/SeriesProvenance.h"

#include "PrintQString.h"
#include "course/ProvenanceText.h"
#include "experiments/Figures.h"

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

SeriesProvenance Sample() {
    SeriesProvenance series;
    series.parameters = ModelParameters::defaults();
    series.parameters.texts[0] = QStringLiteral("0.14");
    series.parameters.texts[1] = QStringLiteral("16");
    series.axes = {
        {static_cast<std::size_t>(Field::EP),
         {QStringLiteral("capacityP"), {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15")}}}};
    series.runsPerPoint = 20;
    series.seed = 4015279021370121;
    series.variant = VariantMark{QStringLiteral("2021001"), QStringLiteral("Zadanie2"), 0};
    series.version = QStringLiteral("1.4.0");
    return series;
}

TEST(SeriesProvenanceLine, HoldsEveryItemInOrderAndACheckCode) {
    const QString line = SeriesProvenanceLine(Sample());
    EXPECT_TRUE(line.startsWith(QStringLiteral("Параметры серии: lambda1=0.14 t2=16 ")));
    EXPECT_TRUE(line.contains(QStringLiteral(" failures=on vary=capacityP values=5,10,15 runs=20 streams=one "
                                             "seed=4015279021370121 complete=yes student=2021001 "
                                             "assignment=Zadanie2 attempt=0 version=1.4.0 check=")))
        << line.toStdString();
    EXPECT_EQ(line.section(QStringLiteral(" check="), 1).size(), 8);
}

TEST(SeriesProvenanceLine, ReadsBackWhatItWrote) {
    std::vector<SeriesProvenance> cases(6, Sample());
    cases[1].variant.reset();
    cases[2].axes.push_back(
        {FailuresParameter, {QStringLiteral("failures"), {QStringLiteral("off"), QStringLiteral("on")}}});
    cases[3].precision = PrecisionGoal{static_cast<std::size_t>(FigureIndex("t4.mean")), 0.02, 10000};
    cases[4].separateStreams = true;
    cases[4].complete = false;
    // A value beyond the plain characters: encoded, each value of a list apart.
    cases[5].axes = {{0, {QStringLiteral("lambda1"), {QStringLiteral("0.1"), QStringLiteral("0.08 ")}}}};
    cases[5].variant = VariantMark{QStringLiteral("Иванов И. И."), QStringLiteral("Задание 2"), 3};
    for (const SeriesProvenance& series : cases) {
        const QString line = SeriesProvenanceLine(series);
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(IsSeriesProvenanceLine(line));
        const SeriesProvenanceReading reading = ReadSeriesProvenanceLine(line);
        ASSERT_TRUE(reading.provenance) << reading.reason.toStdString();
        EXPECT_EQ(*reading.provenance, series);
        // Blanks of other kinds and numbers, as a word processor leaves them.
        QString spaced = line;
        spaced.replace(QStringLiteral(" "), QStringLiteral(" \u00A0\t "));
        EXPECT_TRUE(ReadSeriesProvenanceLine(spaced).provenance);
    }
}

// The window's plan, read with the window's decimal comma, is written with points.
TEST(SeriesProvenanceLine, TakesThePlanWithPoints) {
    SeriesPlan plan;
    plan.base = ModelParameters::defaults();
    plan.base.texts[3] = QStringLiteral("22,5");
    plan.formats.decimalSeparator = u',';
    plan.axes = {{0, {QStringLiteral("lambda1"), {QStringLiteral("0,1"), QStringLiteral("0,08")}}}};
    plan.runsPerPoint = 7;
    plan.seed = 9;
    const SeriesProvenance series = SeriesProvenanceOf(plan);
    EXPECT_EQ(series.parameters.texts[3], QStringLiteral("22.5"));
    EXPECT_EQ(series.axes[0].axis.values, (QStringList{QStringLiteral("0.1"), QStringLiteral("0.08")}));
    const SeriesPlan again = PlanOf(series);
    EXPECT_EQ(again.formats.decimalSeparator, u'.');
    EXPECT_EQ(again.runsPerPoint, 7u);
    EXPECT_EQ(again.seed, 9u);
    EXPECT_EQ(again.base.texts[3], QStringLiteral("22.5"));
}

struct Damage {
    const char* name;
    QString (*damage)(const QString& line);
    const char* reason; // a part of the reason given
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

QString Replace(const QString& line, const char* from, const char* to) {
    return QString(line).replace(QString::fromUtf8(from), QString::fromUtf8(to));
}

// The line made again over changed items, with its check code right: what
// the reader refuses for itself, not for the code.
QString Resigned(const QString& line, const char* from, const char* to) {
    QString content = Replace(line.section(QStringLiteral(" check="), 0, 0), from, to);
    const QString label = QStringLiteral("Параметры серии: ");
    const QString items = content.mid(label.size());
    return content + QStringLiteral(" check=") + provenance_text::CheckCode(items);
}

class DamagedSeriesProvenance : public testing::TestWithParam<Damage> {};

TEST_P(DamagedSeriesProvenance, IsRefusedWithItsReason) {
    const QString damaged = GetParam().damage(SeriesProvenanceLine(Sample()));
    const SeriesProvenanceReading reading = ReadSeriesProvenanceLine(damaged);
    EXPECT_FALSE(reading.provenance) << damaged.toStdString();
    EXPECT_TRUE(reading.reason.contains(QString::fromUtf8(GetParam().reason)))
        << damaged.toStdString() << "\n"
        << reading.reason.toStdString();
    EXPECT_LE(reading.reason.size(), 200);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedSeriesProvenance,
    testing::Values(
        Damage{"PointEdited", [](const QString& l) { return Replace(l, "values=5,10,15", "values=5,10,20"); },
               "код проверки"},
        Damage{"RunsEdited", [](const QString& l) { return Replace(l, "runs=20", "runs=200"); },
               "код проверки"},
        Damage{"StudentSwapped",
               [](const QString& l) { return Replace(l, "student=2021001", "student=2021002"); },
               "код проверки"},
        Damage{"Truncated", [](const QString& l) { return l.section(QStringLiteral(" version="), 0, 0); },
               "кончилась раньше, чем «version"},
        Damage{"CutInAList", [](const QString& l) { return Replace(l, "values=5,10,15 runs=20", "val"); },
               "нет «values"},
        Damage{"NoValues", [](const QString& l) { return Resigned(l, " values=5,10,15", ""); },
               "нет «values"},
        Damage{"UnknownParameter",
               [](const QString& l) { return Resigned(l, "vary=capacityP", "vary=speed"); },
               "такого параметра нет"},
        Damage{"NothingVaried",
               [](const QString& l) { return Resigned(l, " vary=capacityP values=5,10,15", ""); },
               "ни одного"},
        Damage{"VariedTwice",
               [](const QString& l) {
                   return Resigned(l, "values=5,10,15", "values=5,10,15 vary=capacityP values=1");
               },
               "дважды"},
        Damage{"ThreeVaried",
               [](const QString& l) {
                   return Resigned(l, "values=5,10,15",
                                   "values=5,10,15 vary=t2 values=1 vary=failures values=on");
               },
               "больше двух"},
        Damage{"FailuresMaybe",
               [](const QString& l) {
                   return Resigned(l, "values=5,10,15", "values=5 vary=failures values=on,maybe");
               },
               "только on и off"},
        Damage{"EmptyValue", [](const QString& l) { return Resigned(l, "values=5,10,15", "values=5,,15"); },
               "записано не так"},
        Damage{"RunsZero", [](const QString& l) { return Resigned(l, "runs=20", "runs=0"); }, "runs=0"},
        Damage{"UnknownGoal",
               [](const QString& l) { return Resigned(l, "runs=20", "runs=20 goal=speed share=0.1 most=9"); },
               "такого показателя нет"},
        Damage{
            "GoalShareZero",
            [](const QString& l) { return Resigned(l, "runs=20", "runs=20 goal=delivered share=0 most=9"); },
            "не доля"},
        Damage{"StreamsWord", [](const QString& l) { return Resigned(l, "streams=one", "streams=two"); },
               "не separate и не one"},
        Damage{"Trailing", [](const QString& l) { return l + QStringLiteral(" more=1"); }, "лишнее"},
        Damage{"RunLabel", [](const QString& l) { return Replace(l, "серии:", "прогона:"); },
               "не начинается"},
        Damage{"Huge", [](const QString& l) { return l + QString(MaxProvenanceLine, u' '); }, "длиннее"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SeriesProvenanceLine, ManyValuesAreRefusedBeforeAnyIsRead) {
    QStringList values;
    for (std::size_t k = 0; k <= MaxSeriesAxisValues; ++k) {
        values << QString::number(k);
    }
    const QString line = Replace(SeriesProvenanceLine(Sample()), "values=5,10,15",
                                 ("values=" + values.join(u',')).toUtf8().constData());
    const SeriesProvenanceReading reading = ReadSeriesProvenanceLine(line);
    EXPECT_FALSE(reading.provenance);
    EXPECT_TRUE(reading.reason.contains(QStringLiteral("больше %1 значений").arg(MaxSeriesAxisValues)))
        << reading.reason.toStdString();
}

} // namespace
} // namespace packetsim::test

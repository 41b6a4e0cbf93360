// Runs that can be found again: the seed of the process stream, replays on a
// stream of their own, and the batch runner's run 0 of the same seed.

#include "MainWindowFixture.h"
#include "experiments/ModelParameters.h"
#include "experiments/Replication.h"

#include <QLabel>

#include <map>
#include <string>

namespace packetsim::test {
namespace {

// Every figure of a finished run by name, floating point ones as exact hex
// texts, with the report lines after the dated first one.
using Figures = std::map<std::string, std::string>;

// The %a format loses no bits, so equal texts mean equal values without a tolerance. It also lets
// two NaN results match, which a comparison of doubles would not.
std::string Exact(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// Both FiguresOf overloads go through these helpers, so a figure gets the same key from the window
// and from the batch runner and the maps can be compared whole.
void AddCommonFigures(Figures& figures, std::uint32_t modelTime, std::uint32_t delivered, std::uint64_t sumA,
                      std::uint64_t sumB, double reserveTime) {
    figures["modelTime"] = std::to_string(modelTime);
    figures["delivered"] = std::to_string(delivered);
    figures["queueSumA"] = std::to_string(sumA);
    figures["queueSumB"] = std::to_string(sumB);
    figures["reserveTime"] = Exact(reserveTime);
}

// k counts from zero and the names from one: k = 0 gives "t1 count", "t1 mean" and "t1 std".
void AddSeries(Figures& figures, int k, std::uint32_t count, double mean, double std) {
    const std::string t = "t" + std::to_string(k + 1);
    figures[t + " count"] = std::to_string(count);
    figures[t + " mean"] = Exact(mean);
    figures[t + " std"] = Exact(std);
}

void AddLines(Figures& figures, const QStringList& lines) {
    for (int number = 2; number <= lines.size(); ++number) {
        figures["line " + std::to_string(number)] = lines[number - 1].toStdString();
    }
}

Figures FiguresOf(const RunResult& result) {
    Figures figures;
    AddCommonFigures(figures, result.modelTime, result.delivered, result.queueSumA, result.queueSumB,
                     result.reserveTime);
    // The index order has to be that of the arrays in the other overload: AB1, AB2, BC1, BC2.
    for (std::size_t link = 0; link < 4; ++link) {
        figures["transfers " + std::to_string(link)] = std::to_string(result.transfers[link]);
        figures["failTicks " + std::to_string(link)] = std::to_string(result.failTicks[link]);
    }
    // The series are optional in a batch result. Without them 18 entries are absent, so the map
    // cannot equal one taken from the window.
    if (result.series) {
        for (int k = 0; k < 6; ++k) {
            const SeriesFigures& series = (*result.series)[static_cast<std::size_t>(k)];
            AddSeries(figures, k, series.count, series.mean, series.std);
        }
    }
    AddLines(figures, result.reportLines);
    return figures;
}

// The window's side of the comparison: the model keeps separate members for links and series, and
// the arrays put them in the index order that RunResult uses.
Figures FiguresOf(const ModelState& state, const QStringList& reportLines) {
    Figures figures;
    AddCommonFigures(figures, state.modelTime, state.delivered, state.queueSumA, state.queueSumB,
                     state.reserveTime);
    const std::uint32_t transfers[] = {state.transfersAB1, state.transfersAB2, state.transfersBC1,
                                       state.transfersBC2};
    const std::uint32_t failTicks[] = {state.failTicksAB1, state.failTicksAB2, state.failTicksBC1,
                                       state.failTicksBC2};
    for (std::size_t link = 0; link < 4; ++link) {
        figures["transfers " + std::to_string(link)] = std::to_string(transfers[link]);
        figures["failTicks " + std::to_string(link)] = std::to_string(failTicks[link]);
    }
    const DurationSeries* series[] = {&state.seriesT1, &state.seriesT2, &state.seriesT3,
                                      &state.seriesT4, &state.seriesT5, &state.seriesT6};
    const double means[] = {state.meanT1, state.meanT2, state.meanT3,
                            state.meanT4, state.meanT5, state.meanT6};
    const double stds[] = {state.stdT1, state.stdT2, state.stdT3, state.stdT4, state.stdT5, state.stdT6};
    for (int k = 0; k < 6; ++k) {
        AddSeries(figures, k, series[k]->count, means[k], stds[k]);
    }
    AddLines(figures, reportLines);
    return figures;
}

struct Step {
    enum { Run, Replay } kind;
    int packets;
};

class ReplayTest : public MainWindowTest {
  protected:
    // Starts the program with the seed and does the steps in order, each to
    // its end; the figures of each.
    std::vector<Figures> runsOf(std::uint64_t seed, const std::vector<Step>& steps) {
        createMainWindow(seed);
        return run(steps);
    }

    std::vector<Figures> run(const std::vector<Step>& steps) {
        std::vector<Figures> runs;
        for (const Step& step : steps) {
            setClientField("edPaket", QString::number(step.packets));
            setClientField("edTemp", QStringLiteral("0%1001").arg(client().formats().decimalSeparator));
            if (step.kind == Step::Run) {
                QTest::mouseClick(find<QPushButton>("btnStart"), Qt::LeftButton);
            } else {
                command("actRepeatRun")->trigger();
            }
            EXPECT_TRUE(WaitFor([&] { return clientRunFinished(); }));
            runs.push_back(FiguresOf(state(), lastReport()));
        }
        return runs;
    }

    // The seventeen lines of the report appended last.
    QStringList lastReport() {
        const QStringList lines = find<QTextEdit>("reZadanie")->toPlainText().split(u'\n');
        return lines.mid(std::max<qsizetype>(lines.size() - 17, 0));
    }

    QString status() { return find<QLabel>("RunStatus")->text(); }
};

constexpr std::uint64_t Seed = 20261216;

TEST_F(ReplayTest, TwoStartsWithTheSameSeedDoTheSameRuns) {
    const std::vector<Step> steps = {{Step::Run, 30}, {Step::Run, 12}};
    const std::vector<Figures> first = runsOf(Seed, steps);
    const std::vector<Figures> second = runsOf(Seed, steps);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first, second);
    EXPECT_NE(runsOf(Seed + 1, steps), first); // the seed decides
}

// Run 2 begins inside the stream, so its replay must skip what run 1 drew.
TEST_F(ReplayTest, AReplayEqualsItsOriginalAndLeavesTheProcessStreamAsItWas) {
    const std::vector<Figures> replayed =
        runsOf(Seed, {{Step::Run, 30}, {Step::Run, 30}, {Step::Replay, 30}, {Step::Run, 30}});
    const QString statusBefore = status();
    const std::vector<Figures> plain = runsOf(Seed, {{Step::Run, 30}, {Step::Run, 30}, {Step::Run, 30}});
    ASSERT_EQ(replayed.size(), 4u);
    EXPECT_EQ(replayed[2], replayed[1]);
    EXPECT_NE(replayed[2], replayed[0]);
    EXPECT_EQ(replayed[3], plain[2]);  // the next ordinary run is the one it would have been
    EXPECT_EQ(statusBefore, status()); // and began at the same place of the stream
}

TEST_F(ReplayTest, AReplayTakesTheFieldsAsTheyAreNow) {
    const std::vector<Figures> runs = runsOf(Seed, {{Step::Run, 30}, {Step::Replay, 10}});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].at("delivered"), "10");
    EXPECT_LT(std::stoul(runs[1].at("modelTime")), std::stoul(runs[0].at("modelTime")));
}

TEST_F(ReplayTest, TheStatusBarShowsTheSeedAndWhereEachRunBegan) {
    createMainWindow(Seed);
    EXPECT_EQ(status(), QStringLiteral("Зерно потока: 20261216"));
    EXPECT_FALSE(command("actRepeatRun")->isEnabled());
    setClientField("edPaket", QStringLiteral("5"));
    setClientField("edTemp", QStringLiteral("0,001"));
    QTest::mouseClick(find<QPushButton>("btnStart"), Qt::LeftButton);
    EXPECT_EQ(status(), QStringLiteral("Зерно потока: 20261216  ·  Прогон 1  ·  чисел потока до него: 0"));
    ASSERT_TRUE(WaitFor([&] { return clientRunFinished(); }));
    command("actRepeatRun")->trigger();
    EXPECT_EQ(status(),
              QStringLiteral("Зерно потока: 20261216  ·  Повтор прогона 1  ·  чисел потока до него: 0"));
    ASSERT_TRUE(WaitFor([&] { return clientRunFinished(); }));
    QTest::mouseClick(find<QPushButton>("btnStart"), Qt::LeftButton);
    const std::uint64_t drawn = session().streams().lastRun()->drawnBefore;
    EXPECT_GT(drawn, 0u);
    EXPECT_EQ(status(),
              QStringLiteral("Зерно потока: 20261216  ·  Прогон 2  ·  чисел потока до него: %1").arg(drawn));
    EXPECT_EQ(main().width(), 551); // however long the line
}

// The batch runner reads its texts with a decimal point, so the window does
// here too.
TEST_F(ReplayTest, TheFirstRunOfASeedIsTheBatchRunZeroOfThatSeed) {
    LocaleFormats point = CommaFormats();
    point.decimalSeparator = u'.';
    windowFormats = point;
    createMainWindow(Seed);
    for (const ParameterSpec& parameter : ParameterSpecs()) {
        auto* field = find<QLineEdit>(parameter.fieldName);
        field->setText(field->text().replace(u',', u'.'));
    }
    std::vector<Figures> window = run({{Step::Run, 40}});
    ModelParameters parameters; // as the run read them
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        parameters.texts[i] = find<QLineEdit>(ParameterSpecs()[i].fieldName)->text();
    }
    parameters.failures = find<QCheckBox>("cbSboi")->isChecked();
    const RunResult batch = RunReplication({parameters, QDateTime::currentDateTime()}, 0, Seed);
    ASSERT_TRUE(batch.finished()) << batch.error->message.toStdString();
    ASSERT_EQ(window.size(), 1u);
    Figures batchFigures = FiguresOf(batch);
    EXPECT_EQ(batchFigures.size(), window[0].size());
    // Line 14 shows the window's model-time field, which lags one tick behind
    // at the end of a run; the model time itself is compared.
    EXPECT_EQ(batchFigures.erase("line 14"), 1u);
    window[0].erase("line 14");
    EXPECT_EQ(batchFigures, window[0]);
}

} // namespace
} // namespace packetsim::test

// Runs driven through the window as a user would: clicks and keys.

#include "WindowFixture.h"

#include <QApplication>
#include <QDirIterator>
#include <QTimer>

namespace packetsim::test {
namespace {

using RunTest = WindowTest;

TEST_F(RunTest, AWholeRunEndsWithTheReportAndStopDisabled) {
    createWindows();
    startQuickRun(4);
    EXPECT_TRUE(button("btnStop")->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return runFinished(); }));
    // The notifications still waiting show the final state.
    ASSERT_TRUE(WaitFor([&] { return text("stC") == QStringLiteral("4"); }));

    const ModelState& state = WindowTest::state();
    EXPECT_EQ(state.delivered, 4u);
    EXPECT_EQ(field("edTTT")->text(), QString::number(state.modelTime));
    const QString report = control<QTextEdit>("reZadanie")->toPlainText();
    EXPECT_TRUE(report.contains(QStringLiteral(" Работа модели закончена. Результаты:")));
    EXPECT_TRUE(report.contains(QStringLiteral("Сбоев АВ1, АВ2, ВС1, ВС2 = ")));
    EXPECT_TRUE(report.contains(QString(47, u'=')));
    EXPECT_EQ(control<QProgressBar>("pbC")->value(), 4);
    EXPECT_TRUE(button("btnStart")->isEnabled());
    // The report head is navy Courier New 11 pt.
    QTextCursor cursor(control<QTextEdit>("reZadanie")->document());
    cursor.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(0, 0, 128));
    EXPECT_EQ(cursor.charFormat().fontPointSize(), 11);
    EXPECT_EQ(boxes.size(), 2u); // the start-up notices only
}

TEST_F(RunTest, WithFailuresSwitchedOffNoTransferFails) {
    createWindows();
    QTest::mouseClick(control<QCheckBox>("cbSboi"), Qt::LeftButton);
    ASSERT_FALSE(control<QCheckBox>("cbSboi")->isChecked());
    startQuickRun(15); // some 30 transfers: with failures on, one in five would fail
    ASSERT_TRUE(WaitFor([&] { return runFinished(); }));
    const ModelState& state = WindowTest::state();
    EXPECT_EQ(state.failTicksAB1 + state.failTicksAB2 + state.failTicksBC1 + state.failTicksBC2, 0u);
    EXPECT_TRUE(control<QTextEdit>("reZadanie")
                    ->toPlainText()
                    .contains(QStringLiteral("Сбоев АВ1, АВ2, ВС1, ВС2 = 0  0  0  0")));
}

TEST_F(RunTest, ASecondRunAppendsItsReportBelowTheFirst) {
    createWindows();
    startQuickRun(1);
    ASSERT_TRUE(WaitFor([&] { return runFinished(); }));
    startQuickRun(1);
    ASSERT_TRUE(WaitFor([&] { return runFinished(); }));
    const QString report = control<QTextEdit>("reZadanie")->toPlainText();
    EXPECT_EQ(report.count(QStringLiteral("Работа модели закончена.")), 2);
}

// One way to spoil the input: the field to change, the text to put there and the error box that
// Start must then show.
struct BadField {
    const char* field;
    const char* text;
    const char* shown;
    // True when the spoiled field is read after lambda1, so that lambda1 has already been replaced
    // when the error ends the start. Only the edT1 row has false, since there the reading of
    // lambda1 itself fails.
    bool lambdaRead; // step 3 done
};

// The first row is rejected for its decimal point, as the window expects a comma: "0,1" is read as
// 0.1, "0.1" is an error.
const BadField BadFields[] = {
    {"edT1", "0.1", "'0.1' is not a valid floating point value.", false},
    {"edT3", "-5", "Range check error.", true},
    {"edT2", "2x", "'2x' is not a valid integer value.", true},
    {"edPaket", "many", "'many' is not a valid integer value.", true},
    {"edTemp", "abc", "'abc' is not a valid floating point value.", true},
};

// GoogleTest finds this function by its name and argument type and uses it to print the parameter
// in place of its raw bytes.
void PrintTo(const BadField& bad, std::ostream* out) {
    *out << bad.field << " = \"" << bad.text << '"';
}

class BadFieldTest : public WindowTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadFieldTest, ShowsTheErrorAndKeepsTheStepsBeforeIt) {
    const BadField& bad = GetParam();
    createWindows();
    boxes.clear();
    state().lambda1 = 7;
    state().modelTime = 99;
    setField(bad.field, QString::fromUtf8(bad.text));
    QTest::mouseClick(button("btnStart"), Qt::LeftButton);

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(bad.shown));
    EXPECT_TRUE(button("btnStop")->isEnabled()); // step 1
    EXPECT_EQ(state().modelTime, 0u);            // step 2
    EXPECT_EQ(state().lambda1, bad.lambdaRead ? 0.1 : 7.0);
}

// The field name becomes part of the test name, which must be unique, so a field can have only one
// row in BadFields.
INSTANTIATE_TEST_SUITE_P(Fields, BadFieldTest, ::testing::ValuesIn(BadFields),
                         [](const auto& info) { return std::string(info.param.field); });

TEST_F(RunTest, StartDuringARunStartsItOver) {
    createWindows();
    startQuickRun(100000);
    ASSERT_TRUE(WaitFor([&] { return state().modelTime > 60; }));
    const QString before = control<QTextEdit>("reZadanie")->toPlainText();
    QTest::mouseClick(button("btnStart"), Qt::LeftButton);
    EXPECT_EQ(state().modelTime, 0u);
    EXPECT_EQ(state().queueA, 0u);
    EXPECT_EQ(state().transfersAB1, 0u);
    EXPECT_TRUE(form1().timerEnabled());
    EXPECT_TRUE(WaitFor([&] { return state().modelTime > 0; }));
    EXPECT_EQ(control<QTextEdit>("reZadanie")->toPlainText(), before); // no report for the abandoned run
    QTest::mouseClick(button("btnStop"), Qt::LeftButton);
}

TEST_F(RunTest, StopRunPausesAndResumesFromTheSameState) {
    createWindows();
    startQuickRun(100000);
    ASSERT_TRUE(WaitFor([&] { return state().modelTime > 10; }));
    QTest::mouseClick(button("btnStop"), Qt::LeftButton);
    EXPECT_FALSE(form1().timerEnabled());
    const std::uint32_t paused = state().modelTime;
    QTest::qWait(50);
    EXPECT_EQ(state().modelTime, paused);
    QTest::mouseClick(button("btnStop"), Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return state().modelTime > paused; }));
    QTest::mouseClick(button("btnStop"), Qt::LeftButton);
}

TEST_F(RunTest, SaveWritesTheBoxIntoTheCurrentDirectory) {
    createWindows();
    control<QTextEdit>("reZadanie")->setPlainText(QStringLiteral("report to keep"));
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    QStringList saved;
    for (QDirIterator it(dir(), {QStringLiteral("Отчет *.rtf")}, QDir::Files); it.hasNext();) {
        saved << it.next();
    }
    ASSERT_EQ(saved.size(), 1) << saved.join(u' ').toStdString();
    QFile file(saved.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("{\\rtf"));
    EXPECT_TRUE(bytes.contains("report to keep"));
}

class EnterTest : public WindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EnterTest, EnterStartsARun) {
    createWindows();
    setField("edTemp", QStringLiteral("0,001"));
    QTest::keyClick(control(GetParam()), Qt::Key_Return);
    EXPECT_TRUE(button("btnStop")->isEnabled());
    EXPECT_TRUE(form1().timerEnabled());
    EXPECT_TRUE(boxes.size() == 2u); // only the start-up notices: the run started cleanly
}

INSTANTIATE_TEST_SUITE_P(InFieldsAndCheckBox, EnterTest,
                         ::testing::Values("edPaket", "edT1", "edTemp", "cbSboi"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(RunTest, EnterOnAButtonOrInTheReportBoxStartsNoRun) {
    createWindows();
    QTest::keyClick(button("Button1"), Qt::Key_Return); // the focused button takes Enter: it saves
    QTextEdit* box = control<QTextEdit>("reZadanie");
    box->setPlainText(QStringLiteral("ab"));
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(button("btnStop")->isEnabled());
    EXPECT_FALSE(form1().timerEnabled());
    EXPECT_EQ(box->toPlainText(), QStringLiteral("ab\n"));
    EXPECT_EQ(QDir(dir()).entryList({QStringLiteral("Отчет *.rtf")}, QDir::Files).size(), 1);
}

TEST_F(RunTest, ExitEndsTheLoopOnceTheWaitingEventsAreDelivered) {
    createWindows();
    QTimer::singleShot(0, [this] {
        state().modelTime = 77;
        form1().post(Notification::UM_TIME);
        QTest::mouseClick(button("btnExit"), Qt::LeftButton);
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(field("edTTT")->text(), QStringLiteral("77"));
}

TEST_F(RunTest, ATickLengthOfZeroGivesNoTicksButAnEnabledTimer) {
    createWindows();
    setField("edTemp", QStringLiteral("0,0004"));
    QTest::mouseClick(button("btnStart"), Qt::LeftButton);
    EXPECT_TRUE(form1().timerEnabled());
    EXPECT_FALSE(form1().timer1().isTicking());
    EXPECT_EQ(form1().timer1().interval(), 0u);
    QTest::qWait(100);
    EXPECT_EQ(state().modelTime, 0u);
    QTest::mouseClick(button("btnStop"), Qt::LeftButton);
    EXPECT_FALSE(form1().timerEnabled());
    QTest::mouseClick(button("btnStop"), Qt::LeftButton);
    EXPECT_TRUE(form1().timerEnabled());
    QTest::qWait(50);
    EXPECT_EQ(state().modelTime, 0u);
}

} // namespace
} // namespace packetsim::test

// While a run goes on, a field edited since its Start gets a note in the
// status bar; the run goes on with what Start read, and the field keeps the
// edit, as always.

#include "ui/FieldsChangedNote.h"

#include "MainWindowFixture.h"

#include <QStatusBar>

namespace packetsim::test {
namespace {

class FieldsChangedNoteTest : public MainWindowTest {
  protected:
    QString note() { return main().statusBar()->currentMessage(); }
    void startSlowRun() {
        setClientField("edPaket", QStringLiteral("100000"));
        setClientField("edTemp", QStringLiteral("0,002"));
        find<QPushButton>("btnStart")->click();
        ASSERT_TRUE(session().underWay());
    }
    // Typed as the student types: the field's own edit signals, not setText.
    void type(const char* name, const QString& text) {
        auto* field = find<QLineEdit>(name);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
};

TEST_F(FieldsChangedNoteTest, AFieldEditedDuringARunIsNotedAndTakesEffectAtTheNextStart) {
    createMainWindow(3);
    startSlowRun();
    const QString capacityAtStart = find<QLineEdit>("edEP")->text();
    ASSERT_TRUE(WaitFor([&] { return state().modelTime > 50; }));
    EXPECT_NE(note(), FieldsChangedNote::text()) << "the model time the window writes is no edit";

    type("edEP", QStringLiteral("5"));
    EXPECT_EQ(note(), FieldsChangedNote::text());
    EXPECT_EQ(find<QLineEdit>("edEP")->text(), QStringLiteral("5"));
    EXPECT_EQ(state().capacityP, capacityAtStart.trimmed().toUInt()) << "the run keeps what Start read";

    find<QPushButton>("btnStop")->click(); // paused: still the same run
    type("edT2", QStringLiteral("30"));
    EXPECT_EQ(note(), FieldsChangedNote::text());

    find<QPushButton>("btnStart")->click(); // the next Start reads them
    EXPECT_EQ(state().capacityP, 5u);
    EXPECT_NE(note(), FieldsChangedNote::text());
}

TEST_F(FieldsChangedNoteTest, TheNoteGoesWhenTheFieldsReadAsAtStartOrTheRunEnds) {
    createMainWindow(3);
    startSlowRun();
    const QString t3 = find<QLineEdit>("edT3")->text();
    type("edT3", QStringLiteral("7"));
    ASSERT_EQ(note(), FieldsChangedNote::text());
    type("edT3", t3);
    EXPECT_NE(note(), FieldsChangedNote::text()) << "typed back to what Start read";

    setClientField("edPaket", QStringLiteral("2"));
    setClientField("edTemp", QStringLiteral("0,001"));
    find<QPushButton>("btnStart")->click();
    type("edT3", QStringLiteral("9"));
    ASSERT_EQ(note(), FieldsChangedNote::text());
    ASSERT_TRUE(WaitFor([&] { return clientRunFinished(); }));
    EXPECT_NE(note(), FieldsChangedNote::text()) << "no run goes on";
    type("edT3", QStringLiteral("11"));
    EXPECT_NE(note(), FieldsChangedNote::text()) << "between runs every edit counts at the next Start anyway";
}

TEST_F(FieldsChangedNoteTest, BeforeTheFirstRunNothingIsNoted) {
    createMainWindow(3);
    type("edT1", QStringLiteral("0,2"));
    EXPECT_NE(note(), FieldsChangedNote::text());
}

} // namespace
} // namespace packetsim::test

// «Теория»: the theory's account of the main window's fields as they are,
// following them as they change, named for screen readers, and appended to
// the report box on «В отчёт».

#include "ui/TheoryWindow.h"

#include "MainWindowFixture.h"
#include "theory/StatisticsAccount.h"
#include "theory/TheoryAccount.h"
#include "ui/TForm1.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>

namespace packetsim::test {
namespace {

using TheoryWindowTest = MainWindowTest;

TEST_F(TheoryWindowTest, TellsTheTheoryOfTheFieldsAsTheyChange) {
    createMainWindow();
    command("actTheory")->trigger();
    auto* window = main().findChild<TheoryWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Теория"));
    // The fields as the window starts: the defaults.
    EXPECT_EQ(window->lines(), TheoryAccount(TheoryInput::defaults()) + StatisticsAccount());
    EXPECT_EQ(window->text().toPlainText(), window->lines().join(QStringLiteral("\n\n")));
    EXPECT_TRUE(window->text().toPlainText().contains(QStringLiteral("ρ")));

    // Each change of a field, the check box too, is followed.
    const struct {
        const char* name;
        std::function<void()> change;
        std::function<void(TheoryInput&)> expected;
    } cases[] = {
        {"Lambda1 with the window's comma", [this] { setClientField("edT1", QStringLiteral("0,4")); },
         [](TheoryInput& input) { input.lambda1 = 0.4; }},
        {"unequal AB links", [this] { setClientField("edT3", QStringLiteral("31")); },
         [](TheoryInput& input) { input.t3 = 31; }},
        {"packets", [this] { setClientField("edPaket", QStringLiteral("400")); },
         [](TheoryInput& input) { input.packetTotal = 400; }},
        {"failures off", [this] { find<QCheckBox>("cbSboi")->setChecked(false); },
         [](TheoryInput& input) { input.failures = false; }},
    };
    TheoryInput input = TheoryInput::defaults();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = window->lines();
        c.change();
        c.expected(input);
        EXPECT_NE(window->lines(), before);
        EXPECT_EQ(window->lines(), TheoryAccount(input) + StatisticsAccount());
        EXPECT_EQ(window->text().toPlainText(), window->lines().join(QStringLiteral("\n\n")));
    }
    // A field that a run would refuse is named, and no figure is made up.
    setClientField("edT2", QStringLiteral("два"));
    ASSERT_EQ(window->lines().size(), 1);
    EXPECT_TRUE(window->lines()[0].startsWith(QStringLiteral("Теорию нельзя посчитать: поле «t2 (мсек)»")))
        << window->lines()[0].toStdString();
    // A negative count is out of a run's range too.
    setClientField("edT2", QStringLiteral("-5"));
    ASSERT_EQ(window->lines().size(), 1);
    EXPECT_TRUE(window->lines()[0].startsWith(QStringLiteral("Теорию нельзя посчитать: поле «t2 (мсек)»")));
    setClientField("edT2", QStringLiteral("20"));
    EXPECT_EQ(window->lines(), TheoryAccount(input) + StatisticsAccount());
}

TEST_F(TheoryWindowTest, AppendsItsTextToTheReportBox) {
    createMainWindow();
    command("actTheory")->trigger();
    auto* window = main().findChild<TheoryWindow*>();
    ASSERT_NE(window, nullptr);
    auto* button = window->findChild<QPushButton*>(QStringLiteral("TheoryToReport"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->accessibleName().isEmpty());
    EXPECT_FALSE(window->text().accessibleName().isEmpty());
    QSignalSpy changed(&client(), &TForm1::reportChanged);
    button->click();
    EXPECT_EQ(changed.count(), 1);
    const QString report = client().reportDocument().toPlainText();
    for (const QString& line : window->lines()) {
        EXPECT_TRUE(report.contains(line)) << line.toStdString();
    }
    EXPECT_TRUE(client().holdsWork());
    // Tab leaves the text for the button and comes back: no trap.
    auto* text = window->findChild<QTextEdit*>(QStringLiteral("TheoryText"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->tabChangesFocus());
}

} // namespace
} // namespace packetsim::test

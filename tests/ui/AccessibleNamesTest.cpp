// What a screen reader says for the main window's controls: each parameter
// field by the text of the label on its left, the report box and the
// pictures by what they hold. (tests/ui/accessibility-walk checks every
// window over AT-SPI; this checks the names themselves, offscreen.)

#include "MainWindowFixture.h"

#include <QAccessible>
#include <QLabel>

namespace packetsim::test {
namespace {

QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

class AccessibleNamesTest : public MainWindowTest {};

TEST_F(AccessibleNamesTest, EachFieldIsNamedByItsLabel) {
    createMainWindow(7);
    const std::pair<const char*, const char*> fields[] = {
        {"edTemp", "Label1"}, {"edT1", "Label2"},  {"edTTT", "Label3"}, {"edT2", "Label4"},
        {"edT3", "Label5"},   {"edT6", "Label6"},  {"edT4", "Label7"},  {"edT5", "Label8"},
        {"edEA", "Label9"},   {"edEB", "Label10"}, {"edEP", "Label11"}, {"edPaket", "Label12"}};
    for (const auto& [field, label] : fields) {
        EXPECT_EQ(AccessibleName(find(field)), find<QLabel>(label)->text()) << field;
    }
}

TEST_F(AccessibleNamesTest, TheReportBoxAndEveryPictureHaveANameThatIsNotTheirObjectName) {
    createMainWindow(7);
    for (const char* name :
         {"reZadanie", "imEA", "imEB", "imC", "imAB1", "imAB2", "imBC1", "imBC2", "imPaket"}) {
        const QString said = AccessibleName(find(name));
        EXPECT_FALSE(said.trimmed().isEmpty()) << name;
        EXPECT_NE(said, QString::fromLatin1(name));
    }
}

} // namespace
} // namespace packetsim::test

// Start-up: the creation handlers' files and notices, and the stored layout.

#include "WindowFixture.h"

#include <QFile>
#include <QImage>
#include <QScrollArea>

namespace packetsim::test {
namespace {

// Checks the state of the windows right after creation: the notices for absent files, the loading
// of present ones, the stored layout, the stacking and Tab order, and the reaction to a locale
// change. CreateWindows does the loading, so a test that needs files puts them into the current
// directory before calling it. Afterwards the tests read the recorded boxes and look controls up
// by name. The notice texts are kept as constants because they are compared in full.
const QString AssignmentMissing =
    QStringLiteral("Кто-то удалил файл Zadanie2.rtf\r\nв котором описано задание !");
const QString Sheet1Missing = QStringLiteral("Потерян файл схемы block_Sxema.bmp");

// Relative names land in the current directory, where start-up looks for its files. The function
// returns void because ASSERT_TRUE requires it; a failure leaves only this helper, and the calling
// test goes on.
void WriteFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

using StartupTest = WindowTest;

TEST_F(StartupTest, MissingFilesGiveBothNoticesInOrderBeforeTheWindowShows) {
    createWindows();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Notice);
    EXPECT_EQ(boxes[0].text, AssignmentMissing);
    EXPECT_EQ(boxes[0].text.size(), 60);
    EXPECT_EQ(boxes[1].kind, BoxKind::Notice);
    EXPECT_EQ(boxes[1].text, Sheet1Missing);
    EXPECT_TRUE(control<QTextEdit>("reZadanie")->document()->isEmpty());
    EXPECT_FALSE(form2().isVisible());
}

TEST_F(StartupTest, PresentFilesAreLoadedWithoutNotices) {
    QByteArray text = "Assignment of the model\n";
    for (int line = 0; line < 40; ++line) {
        text += "more of it\n";
    }
    WriteFile(QStringLiteral("Zadanie2.rtf"), text);
    QImage sheet(120, 60, QImage::Format_RGB32);
    sheet.fill(Qt::red);
    ASSERT_TRUE(sheet.save(QStringLiteral("block_Sxema.bmp"), "BMP"));

    createWindows();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(
        control<QTextEdit>("reZadanie")->toPlainText().contains(QStringLiteral("Assignment of the model")));
    EXPECT_EQ(control2<QLabel>("Image1")->pixmap().size(), QSize(120, 60));
}

TEST_F(StartupTest, ADirectoryNamedLikeTheAssignmentDoesNotCount) {
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("Zadanie2.rtf")));
    createWindows();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text, AssignmentMissing);
}

// The expected state of one control, looked up by its object name.
struct Placed {
    const char* name;
    // Relative to the parent widget, as QWidget::geometry() reports it.
    QRect geometry;
    const char* text; // nullptr: not a text control
    // Compared with isVisibleTo(), so it tells whether the control shows whenever the form does,
    // not whether it is on the screen now.
    bool visible;
};

// A sample of every kind of control, as the window stores them.
const Placed Layout[] = {
    {"edT1", QRect(512, 2, 29, 22), "0,1", true},
    {"edT6", QRect(513, 122, 29, 22), "15", true},
    {"edTemp", QRect(144, 275, 41, 19), " 0,02", true},
    {"edTTT", QRect(284, 275, 49, 19), "0", true},
    {"edPaket", QRect(432, 276, 45, 19), "200", true},
    {"btnStop", QRect(484, 216, 65, 25), "Стоп/Пуск", true},
    {"btnStart", QRect(484, 244, 65, 25), "С т а р т", true},
    {"btnExit", QRect(484, 272, 65, 25), "В ы х о д", true},
    {"Button1", QRect(144, 300, 193, 21), "Сохранить отчет в файле", true},
    {"btnSxema", QRect(340, 300, 85, 21), "Блок-схема", true},
    {"cbSboi", QRect(432, 301, 117, 17), "    Возможны сбои", true},
    {"reZadanie", QRect(0, 324, 549, 121), nullptr, true},
    {"pbEA", QRect(84, 16, 17, 213), nullptr, true},
    {"pbC", QRect(408, 16, 17, 213), nullptr, true},
    {"imEA", QRect(4, 4, 109, 265), nullptr, true},
    {"imBC1", QRect(272, 16, 57, 41), nullptr, false},
    {"imPaket", QRect(24, 16, 45, 57), nullptr, false},
    {"stT1", QRect(40, 213, 37, 16), "0", true},
    {"StaticText1", QRect(16, 229, 53, 16), "Пакетов :", true},
    {"stC", QRect(392, 229, 37, 16), "0", true},
};

TEST_F(StartupTest, ControlsStandWhereTheLayoutPutsThem) {
    createWindows();
    EXPECT_EQ(form1().size(), QSize(551, 446));
    EXPECT_EQ(form1().minimumSize(), form1().maximumSize());
    EXPECT_EQ(form1().windowTitle(), QStringLiteral("   Имитационная (вероятностная) модель системы."));
    EXPECT_EQ(form1().palette().color(QPalette::Window), QColor(192, 220, 192));
    EXPECT_EQ(form1().font().family(), QStringLiteral("Arial"));
    for (const Placed& placed : Layout) {
        SCOPED_TRACE(placed.name);
        QWidget* widget = control(placed.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), placed.geometry);
        EXPECT_EQ(widget->isVisibleTo(&form1()), placed.visible);
        if (placed.text != nullptr) {
            const QVariant text = widget->property("text");
            EXPECT_EQ(text.toString(), QString::fromUtf8(placed.text));
        }
    }
    EXPECT_FALSE(button("btnStop")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>("cbSboi")->isChecked());
    EXPECT_EQ(control<QLabel>("imEA")->pixmap().size(), QSize(107, 265));
    EXPECT_EQ(control<QLabel>("imEB")->pixmap().size(), QSize(107, 267));
    EXPECT_EQ(control<QLabel>("imPaket")->pixmap().size(), QSize(42, 50));
    EXPECT_EQ(control<QLabel>("stEA")->palette().color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_EQ(control<QLabel>("st2AB1")->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(form1().timer1().interval(), 5000u);
    EXPECT_FALSE(form1().timerEnabled());
}

TEST_F(StartupTest, PicturesLieUnderTheChildControlsInDrawingOrder) {
    createWindows();
    const QObjectList& children = form1().children();
    auto position = [&](const char* name) { return children.indexOf(control(name)); };
    EXPECT_LT(position("imEA"), position("imAB1"));   // arrows cover the store's edge
    EXPECT_LT(position("imEA"), position("imPaket")); // the packet covers store A
    EXPECT_LT(position("imBC2"), position("Label12"));
    EXPECT_LT(position("Label12"), position("edTemp")); // every child control lies above
    EXPECT_LT(position("imPaket"), position("stT1"));
}

TEST_F(StartupTest, TabMovesThroughTheControlsInTheStoredOrder) {
    createWindows();
    const char* order[] = {"edTemp",  "btnStart", "reZadanie", "btnExit",  "edT1",   "edTTT", "edT2",
                           "edT3",    "edT6",     "edT4",      "edT5",     "edEA",   "edEB",  "edEP",
                           "edPaket", "btnStop",  "cbSboi",    "btnSxema", "Button1"};
    // The next control that Tab reaches: it takes focus by Tab and is enabled.
    auto next = [&](QWidget* from) {
        QWidget* w = from->nextInFocusChain();
        while (!((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&form1()))) {
            w = w->nextInFocusChain();
        }
        return w;
    };
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        if (std::string_view(order[i + 1]) == "btnStop") { // skipped while disabled
            EXPECT_EQ(next(control(order[i])), control(order[i + 2])) << order[i];
            ++i;
            continue;
        }
        EXPECT_EQ(next(control(order[i])), control(order[i + 1])) << order[i];
    }
    EXPECT_EQ(next(control("Button1")), control("edTemp"));
    EXPECT_EQ(form1().focusWidget(), control("edTemp"));
}

// A window built on the user's settings starts from them and reads them
// again at a locale change; one given its settings keeps those.
TEST_F(StartupTest, ALocaleChangeRereadsTheRegionalSettingsOfAWindowThatFollowsThem) {
    windowFormats.decimalSeparator = u'#';
    createWindows();
    TForm1 following(session());
    LocaleFormats odd = SystemLocaleFormats();
    QEvent change(QEvent::LocaleChange);
    for (TForm1* window : {&form1(), &following}) {
        QCoreApplication::sendEvent(window, &change);
    }
    EXPECT_EQ(form1().formats().decimalSeparator, u'#');
    EXPECT_EQ(following.formats().decimalSeparator, odd.decimalSeparator);
    EXPECT_EQ(following.formats().shortDatePattern, odd.shortDatePattern);
}

} // namespace
} // namespace packetsim::test

#pragma once
// The real main and flow-chart windows in a temporary current directory, with
// a decimal comma, and with every error box and notice recorded instead of shown.

#include "BoxRecorder.h"
#include "model/ModelState.h"
#include "text/LocaleFormats.h"
#include "ui/ModelTimer.h"
#include "ui/Presentation.h"
#include "ui/RunSession.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace packetsim::test {

struct Box {
    BoxKind kind;
    QString text;
};

// A locale with a decimal comma, as the window's initial texts expect.
inline LocaleFormats CommaFormats() {
    LocaleFormats formats = LocaleFormats::defaults();
    formats.decimalSeparator = u',';
    formats.dateSeparator = u'.';
    formats.shortDatePattern = QStringLiteral("dd.mm.yyyy");
    formats.longTimePattern = QStringLiteral("h:mm:ss");
    return formats;
}

// Waits, delivering events, until the condition holds or the deadline passes.
template <class Condition> bool WaitFor(Condition condition, int milliseconds = 30000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(directory_.isValid());
        previous_ = QDir::currentPath();
        QDir::setCurrent(directory_.path());
        recorder_ = std::make_unique<BoxRecorder>([this](BoxKind kind, const QString& text) {
            boxes.push_back({kind, text});
        });
    }

    void TearDown() override {
        form2_.reset();
        form1_.reset();
        session_.reset();
        Form1 = nullptr;
        recorder_.reset();
        QDir::setCurrent(previous_);
    }

    // Creates both windows as start-up does (the main window first).
    void createWindows() {
        form2_.reset();
        form1_.reset();
        form1_ = std::make_unique<TForm1>(newSession(), windowFormats);
        Form1 = form1_.get();
        form2_ = std::make_unique<TForm2>();
        form1_->setFlowChart(form2_.get());
        form1_->show();
    }

    // The run a new window shows, as main builds it; a second call starts anew.
    RunSession& newSession(std::optional<std::uint64_t> seed = {}) {
        session_ = std::make_unique<RunSession>(seed);
        return *session_;
    }

    TForm1& form1() { return *form1_; }
    TForm2& form2() { return *form2_; }
    RunSession& session() { return *session_; }
    ModelState& state() { return session_->state(); }
    QString dir() const { return directory_.path(); }

    template <class Control = QWidget> Control* control(const char* name) {
        auto* found = form1_->findChild<Control*>(QString::fromLatin1(name));
        expectFound(found, name);
        return found;
    }
    template <class Control = QWidget> Control* control2(const char* name) {
        auto* found = form2_->findChild<Control*>(QString::fromLatin1(name));
        expectFound(found, name);
        return found;
    }
    QLineEdit* field(const char* name) { return control<QLineEdit>(name); }
    QPushButton* button(const char* name) { return control<QPushButton>(name); }
    QString text(const char* name) { return control<QLabel>(name)->text(); }

    void setField(const char* name, const QString& text) { field(name)->setText(text); }
    // A run of the given number of packets with 1 ms ticks.
    void startQuickRun(int packets) {
        setField("edPaket", QString::number(packets));
        setField("edTemp", QStringLiteral("0,001"));
        QTest::mouseClick(button("btnStart"), Qt::LeftButton);
    }
    bool runFinished() { return !button("btnStop")->isEnabled() && !form1_->timerEnabled(); }

    std::vector<Box> boxes;
    // Real boxes from now on, for the user (or the test) to close.
    void showRealBoxes() { recorder_.reset(); }
    // The regional settings of the windows created next.
    LocaleFormats windowFormats = CommaFormats();

  private:
    static void expectFound(const QObject* found, const char* name) {
        EXPECT_NE(found, nullptr) << "no control " << name;
    }

    std::unique_ptr<BoxRecorder> recorder_;
    QTemporaryDir directory_;
    QString previous_;
    std::unique_ptr<RunSession> session_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
};

} // namespace packetsim::test

#pragma once
// The program's main window with its menu bar, as main() builds it, in the
// window tests' temporary directory, locale and recorded boxes.

#include "WindowFixture.h"
#include "ui/MainWindow.h"
#include "ui/ProgramWindowSet.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>

namespace packetsim::test {

class MainWindowTest : public WindowTest {
  protected:
    void TearDown() override {
        windows_.reset();
        WindowTest::TearDown();
    }

    // As `packetsim` or `packetsim --seed N` starts; a second call starts anew.
    void createMainWindow(std::optional<std::uint64_t> seed = {}, const ProgramSetUp& setUp = {}) {
        windows_.reset();
        ProgramSetUp withFormats = setUp;
        if (!withFormats.formats) {
            withFormats.formats = windowFormats;
        }
        windows_ = std::make_unique<ProgramWindowSet>(newSession(seed), withFormats);
        windows_->main().show();
    }

    MainWindow& main() { return windows_->main(); }
    TForm1& client() { return windows_->form1(); }
    TForm2& flowChart() { return windows_->flowChart(); }

    template <class Control = QWidget> Control* find(const char* name) {
        auto* found = windows_->main().findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no object " << name;
        return found;
    }
    QAction* command(const char* name) { return find<QAction>(name); }
    void setClientField(const char* name, const QString& text) { find<QLineEdit>(name)->setText(text); }
    // How often the command's shortcut, typed into a field of the client
    // area, triggers it. The command itself is disconnected: only counted.
    int triggersFromAField(const char* name) {
        QAction* action = command(name);
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QSignalSpy triggered(action, &QAction::triggered);
        QWidget* field = find("edT2");
        field->setFocus();
        QTest::keySequence(field, action->shortcut());
        return static_cast<int>(triggered.count());
    }
    bool clientRunFinished() {
        return !find<QPushButton>("btnStop")->isEnabled() && !windows_->form1().timerEnabled();
    }

  private:
    std::unique_ptr<ProgramWindowSet> windows_;
};

} // namespace packetsim::test

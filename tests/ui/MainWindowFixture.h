#pragma once
// The program's main window with its menu bar, as main() builds it, in the
// window tests' temporary directory, locale and recorded boxes.

#include "WindowFixture.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>

namespace packetsim::test {

class MainWindowTest : public WindowTest {
  protected:
    void TearDown() override {
        flowChart_.reset();
        main_.reset();
        WindowTest::TearDown();
    }

    // As `packetsim` or `packetsim --seed N` starts; a second call starts anew.
    void createMainWindow(std::optional<std::uint64_t> seed = {}) {
        flowChart_.reset();
        main_.reset();
        main_ = std::make_unique<MainWindow>(newSession(seed));
        Form1 = &main_->form1();
        flowChart_ = std::make_unique<TForm2>();
        Form2 = flowChart_.get();
        main_->show();
    }

    MainWindow& main() { return *main_; }
    TForm1& client() { return main_->form1(); }

    template <class Control = QWidget> Control* find(const char* name) {
        auto* found = main_->findChild<Control*>(QString::fromLatin1(name));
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
        return !find<QPushButton>("btnStop")->isEnabled() && !main_->form1().timerEnabled();
    }

  private:
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<TForm2> flowChart_;
};

} // namespace packetsim::test

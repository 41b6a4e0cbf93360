// One QApplication for the whole test program, created before the first test.

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class QtTestEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // Qt's own file dialogs, which a test answers as it answers any
        // dialog; the native ones of Windows belong to the system.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        application_ = new QApplication(argc_, argv_);
    }
    void TearDown() override {
        delete application_;
        application_ = nullptr;
    }

  private:
    int argc_ = 1;
    char name_[9] = "ui_tests";
    char* argv_[2] = {name_, nullptr};
    QApplication* application_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);

} // namespace

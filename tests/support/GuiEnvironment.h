#pragma once
// A GUI application object for a test program whose tests lay out text
// (QTextDocument measures fonts, which needs one), on the offscreen
// platform unless one is set. A program registers it once:
//
//   testing::AddGlobalTestEnvironment(new GuiEnvironment("results_tests"));

#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

namespace packetsim::test {

class GuiEnvironment : public testing::Environment {
  public:
    explicit GuiEnvironment(std::string program) : name_(std::move(program)) {}

    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        if (QCoreApplication::instance() == nullptr) {
            argv_[0] = name_.data();
            app_ = std::make_unique<QGuiApplication>(argc_, argv_);
        }
    }
    void TearDown() override { app_.reset(); }

  private:
    std::string name_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

} // namespace packetsim::test

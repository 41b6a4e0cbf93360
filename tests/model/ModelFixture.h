#pragma once
// A model under test: one state, a recording window with the initial field
// texts and a decimal comma, and a scripted or seeded stream.

#include "RecordingWindow.h"
#include "Script.h"
#include "model/Model.h"
#include "model/testing/TickForms.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace packetsim::test {

// The six draws of StartRun, each yielding its mean (the interval draw takes
// one uniform, which yields 0 with lambda1 = 0).
inline Script StartDraws() {
    return Script().uniform(0.25).repeat(5, [](Script& s) { s.atMean(); });
}

class ModelFixture : public ::testing::Test {
  protected:
    // Starts a run with the window's fields and the given uniforms (those of
    // StartRun first), then forgets the calls StartRun made.
    void start(const Script& script) {
        stream = script.stream();
        StartRun(state, stream, window);
        window.take();
    }
    void tick() { ModelTick(state, stream, window); }
    void tickTo(std::uint32_t time) {
        while (state.modelTime < time) {
            tick();
        }
    }
    // The calls of the next tick.
    std::vector<std::string> callsOfTick() {
        window.take();
        tick();
        return window.take();
    }

    ModelState state;
    RecordingWindow window;
    ScriptedStream stream;
};

} // namespace packetsim::test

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
    return Script().Uniform(0.25).Repeat(5, [](Script& s) { s.AtMean(); });
}

class ModelFixture : public ::testing::Test {
  protected:
    // Starts a run with the window's fields and the given uniforms (those of
    // StartRun first), then forgets the calls StartRun made.
    void Start(const Script& script) {
        stream = script.Stream();
        StartRun(state, stream, window);
        window.Take();
    }
    void Tick() { ModelTick(state, stream, window); }
    void TickTo(std::uint32_t time) {
        while (state.modelTime < time) {
            Tick();
        }
    }
    // The calls of the next tick.
    std::vector<std::string> CallsOfTick() {
        window.Take();
        Tick();
        return window.Take();
    }

    ModelState state;
    RecordingWindow window;
    ScriptedStream stream;
};

} // namespace packetsim::test

#pragma once
// A uniform stream for tests: it hands out chosen values in order, or the
// values of a seeded UniformStream. The model's steps are templates over the
// stream, instantiated for it in model/testing/TickForms.cpp and for
// UniformStream in the model, so the real stream pays nothing for it.

#include "model/UniformStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace packetsim {

class ScriptedStream {
  public:
    // Drawing past the end throws std::logic_error, so a test notices every
    // draw it did not expect. Not AppError: a script run dry is a fault of
    // the test, never an error the program shows, and a test that checks the
    // kind of an AppError must not take it for one of the model's.
    explicit ScriptedStream(std::vector<double> values = {});
    // Hands out the values of UniformStream(seed), without end.
    static ScriptedStream seeded(std::uint64_t seed);

    double DrawUniform();
    // Scripted values not yet drawn (0 for a seeded one).
    std::size_t scriptRemaining() const { return script_.size() - position_; }

  private:
    bool seeded_ = false;
    UniformStream generated_;
    std::vector<double> script_;
    std::size_t position_ = 0;
};

} // namespace packetsim

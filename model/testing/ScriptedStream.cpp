#include "model/testing/ScriptedStream.h"

#include <stdexcept>
#include <utility>

namespace packetsim {

ScriptedStream::ScriptedStream(std::vector<double> values) : script_(std::move(values)) {}

ScriptedStream ScriptedStream::seeded(std::uint64_t seed) {
    ScriptedStream stream;
    stream.seeded_ = true;
    stream.generated_.seed(seed);
    return stream;
}

double ScriptedStream::DrawUniform() {
    if (seeded_) {
        return generated_.DrawUniform();
    }
    if (position_ == script_.size()) {
        throw std::logic_error("ScriptedStream: the scripted uniforms are used up");
    }
    return script_[position_++];
}

} // namespace packetsim

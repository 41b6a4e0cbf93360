#include "batch/BlockOutput.h"

namespace packetsim {

BlockOutput::BlockOutput(std::FILE* file, std::size_t blockSize) : file_(file), block_(blockSize) {
    setp(block_.data(), block_.data() + block_.size());
}

BlockOutput::~BlockOutput() {
    handOn();
}

bool BlockOutput::drain() {
    const auto size = static_cast<std::size_t>(pptr() - pbase());
    const bool written = size == 0 || std::fwrite(pbase(), 1, size, file_) == size;
    setp(block_.data(), block_.data() + block_.size());
    return written;
}

BlockOutput::int_type BlockOutput::overflow(int_type c) {
    if (!drain()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

bool BlockOutput::handOn() {
    const bool written = drain();
    return std::fflush(file_) == 0 && written;
}

int BlockOutput::sync() {
    return handOn() ? 0 : -1;
}

} // namespace packetsim

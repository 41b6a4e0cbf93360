#pragma once
// A stream buffer that hands its text to a C stream in large blocks. The
// standard library's console stream writes in blocks of BUFSIZ, 512 bytes on
// Windows, a system call every line or two of a batch (100,000 runs to a
// file under Wine: 4.7 s, against 4.6 s in 64 KiB blocks), and its buffer
// cannot be enlarged once it is open.

#include <cstdio>
#include <streambuf>
#include <vector>

namespace packetsim {

class BlockOutput : public std::streambuf {
  public:
    explicit BlockOutput(std::FILE* file, std::size_t blockSize = std::size_t{1} << 16);
    ~BlockOutput() override;

    BlockOutput(const BlockOutput&) = delete;
    BlockOutput& operator=(const BlockOutput&) = delete;

  protected:
    int_type overflow(int_type c) override;
    // Hands on what is buffered and flushes the C stream.
    int sync() override;

  private:
    bool drain();
    // drain() and the C stream's flush; what the destructor does, too.
    bool handOn();

    std::FILE* file_;
    std::vector<char> block_;
};

} // namespace packetsim

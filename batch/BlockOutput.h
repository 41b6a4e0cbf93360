#pragma once
// A stream buffer that hands its text to a C stream in large blocks. A run's
// lines are a few hundred bytes; written through the C runtime's own buffer,
// which is 512 bytes on Windows, every few lines cost a system call, as much
// as the run itself took under Wine. The buffer of the standard library's
// console stream cannot be enlarged once it is open.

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

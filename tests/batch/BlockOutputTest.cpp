// The batch's standard output: large blocks, nothing lost or reordered.

#include "batch/BlockOutput.h"

#include <QFile>
#include <QTemporaryFile>

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace packetsim::test {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string Contents(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char part[256];
    for (std::size_t n; (n = std::fread(part, 1, sizeof part, file)) > 0;) {
        text.append(part, n);
    }
    return text;
}

TEST(BlockOutput, HandsOnWholeBlocksAndTheRestWhenFlushed) {
    const File file(std::tmpfile());
    ASSERT_TRUE(file);
    BlockOutput blocks(file.get(), 8);
    std::ostream out(&blocks);
    std::string expected;
    for (int line = 0; line < 5; ++line) {
        const std::string text = "run " + std::to_string(line) + ";0,25;17\n";
        out << text;
        expected += text;
    }
    // Until a flush only whole blocks have reached the file, in order.
    const std::string before = Contents(file.get());
    EXPECT_EQ(before.size() % 8, 0U);
    EXPECT_EQ(before, expected.substr(0, before.size()));
    out.flush();
    EXPECT_TRUE(out.good());
    EXPECT_EQ(Contents(file.get()), expected);
}

TEST(BlockOutput, AStreamThatTakesNothingFailsTheOutput) {
    QTemporaryFile existing;
    ASSERT_TRUE(existing.open());
    const File readOnly(std::fopen(QFile::encodeName(existing.fileName()).constData(), "r"));
    ASSERT_TRUE(readOnly);
    BlockOutput blocks(readOnly.get(), 4);
    std::ostream out(&blocks);
    out << "more than one block" << std::flush;
    EXPECT_TRUE(out.bad());
}

} // namespace
} // namespace packetsim::test

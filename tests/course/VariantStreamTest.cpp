// The bytes of a variant: HMAC-SHA-256 as published, picks without bias,
// seeds below 2^53, and every input changing them.
#include "course/VariantStream.h"

#include "course/CourseSecret.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

const CourseSecret
    Secret(QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"));

TEST(VariantStream, FirstBytesAreTheHmacOfAssignmentAndId) {
    // HMAC-SHA-256(key 00..1f, "Zadanie2" 00 "1001"), as `openssl dgst -sha256 -mac HMAC -macopt
    // hexkey:000102...1f` computes it.
    VariantStream stream(Secret, QStringLiteral("Zadanie2"), QStringLiteral("1001"), 0);
    const QByteArray mac =
        QByteArray::fromHex("2dc81df93d625592e0ef5bc54e479fdf00b287faa90795f484bd061243cb7841");
    std::uint64_t first = 0;
    for (int k = 0; k < 8; ++k) {
        first = (first << 8) | static_cast<std::uint8_t>(mac[k]);
    }
    EXPECT_EQ(stream.seed(), first & ((std::uint64_t{1} << 53) - 1));
}

TEST(VariantStream, ExtendsWithCounterBlocksBeyondTheFirst) {
    VariantStream stream(Secret, QStringLiteral("A"), QStringLiteral("7"), 0);
    for (int k = 0; k < 4; ++k) {
        stream.seed(); // the first block's 32 bytes
    }
    const QByteArray message = QByteArray("A\0"
                                          "7",
                                          3) +
                               QByteArray("\x01\x00\x00\x00\x01", 5);
    const QByteArray second =
        QMessageAuthenticationCode::hash(message, Secret.bytes(), QCryptographicHash::Sha256);
    std::uint64_t expected = 0;
    for (int k = 0; k < 8; ++k) {
        expected = (expected << 8) | static_cast<std::uint8_t>(second[k]);
    }
    EXPECT_EQ(stream.seed(), expected & ((std::uint64_t{1} << 53) - 1));
}

TEST(VariantStream, EachInputGivesOtherBytes) {
    const auto seed = [](const CourseSecret& secret, const char* assignment, const char* id,
                         std::uint32_t attempt) {
        return VariantStream(secret, QString::fromUtf8(assignment), QString::fromUtf8(id), attempt).seed();
    };
    const std::uint64_t base = seed(Secret, "A", "7", 0);
    EXPECT_EQ(seed(Secret, "A", "7", 0), base);
    EXPECT_NE(seed(CourseSecret(QByteArray(32, 'k')), "A", "7", 0), base);
    EXPECT_NE(seed(Secret, "B", "7", 0), base);
    EXPECT_NE(seed(Secret, "A", "8", 0), base);
    EXPECT_NE(seed(Secret, "A", "7", 1), base);
    // The separator keeps "A"+"17" apart from "A1"+"7".
    EXPECT_NE(seed(Secret, "A", "17", 0), seed(Secret, "A1", "7", 0));
}

TEST(VariantStream, SeedsStayBelowTwoToThe53) {
    for (int id = 0; id < 200; ++id) {
        VariantStream stream(Secret, QStringLiteral("A"), QString::number(id), 0);
        EXPECT_LT(stream.seed(), std::uint64_t{1} << 53);
    }
}

// Three values out of 2^32 do not divide evenly: without the rejection, value 0
// would be drawn once more in every 2^32 / 3 draws, too little to see. With a
// count of 3 · 2^30 + 1, plain "mod" would favour the first 2^30 - 3 values by
// a third; rejection gives the two halves of the range their even share.
TEST(VariantStream, PicksEachChoiceAsOften) {
    constexpr std::uint32_t count = 3u * (1u << 30) + 1u;
    constexpr int draws = 30000;
    int low = 0;
    for (int id = 0; id < draws / 100; ++id) {
        VariantStream stream(Secret, QStringLiteral("uniform"), QString::number(id), 0);
        for (int k = 0; k < 100; ++k) {
            low += stream.pick(count) < count / 2;
        }
    }
    // Fair: 15000 ± 3 sd (87); plain modulo would give about 20000.
    EXPECT_NEAR(low, draws / 2, 300);
    std::array<int, 5> counts{};
    VariantStream stream(Secret, QStringLiteral("uniform"), QStringLiteral("small"), 0);
    for (int k = 0; k < 5000; ++k) {
        ++counts.at(stream.pick(5));
    }
    for (const int n : counts) {
        EXPECT_NEAR(n, 1000, 120); // 4 sd
    }
    EXPECT_EQ(VariantStream(Secret, QStringLiteral("A"), QStringLiteral("1"), 0).pick(1), 0u);
}

} // namespace
} // namespace packetsim::test

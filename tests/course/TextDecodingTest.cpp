// The roster's and the template's bytes: UTF-8 wherever they are valid
// UTF-8, Windows-1251 otherwise, by a table that must agree with the
// system's own for every byte.
#include "course/TextDecoding.h"

#include "richtext/CodePage.h"

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

TEST(Cp1251Table, AgreesWithTheSystemsCodePageForEveryByte) {
    CodePageDecoder system;
    for (int byte = 0; byte < 256; ++byte) {
        const QString expected = system.decode(1251, QByteArray(1, static_cast<char>(byte)));
        ASSERT_EQ(expected.size(), 1) << "byte " << byte;
        EXPECT_EQ(Cp1251Character(static_cast<unsigned char>(byte)), expected[0].unicode())
            << "byte " << byte;
    }
}

struct DecodingCase {
    const char* name;
    QByteArray bytes;
    QString text;
};

class DecodingTest : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(DecodingTest, GivesTheText) {
    EXPECT_EQ(DecodeUtf8OrCp1251(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Roster, DecodingTest,
    ::testing::Values(
        DecodingCase{"Utf8", QByteArray("\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd\xd0\xbe\xd0\xb2"),
                     QStringLiteral("Иванов")},
        DecodingCase{"Utf8WithBom", QByteArray("\xef\xbb\xbf\xd0\x81\xd0\xb6"), QStringLiteral("Ёж")},
        DecodingCase{"Cp1251", QByteArray("\xc8\xe2\xe0\xed\xee\xe2;\xa8\xe6"), QStringLiteral("Иванов;Ёж")},
        // "Ра" in Windows-1251 happens to be no valid UTF-8 (0xD0 wants a continuation byte).
        DecodingCase{"Cp1251ThatStartsLikeUtf8", QByteArray("\xd0\xe0"), QStringLiteral("Ра")},
        // A BOM before bytes that are no UTF-8: the mark goes, the rest is Windows-1251.
        DecodingCase{"BomThenCp1251", QByteArray("\xef\xbb\xbf\xc0"), QStringLiteral("А")},
        DecodingCase{"UndefinedByte", QByteArray("a\x98"), QStringLiteral("a\uFFFD")},
        DecodingCase{"Ascii", QByteArray("id,name"), QStringLiteral("id,name")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ControlCharacters, AreThoseWithNoPlaceInAField) {
    for (const char16_t c : {u'\0', u'\t', u'\n', u'\x1f', u'\x7f', u'\x85', u'\uFFFD', u'\u2028'}) {
        EXPECT_TRUE(IsControlCharacter(QChar(c))) << int(c);
    }
    for (const char16_t c : {u' ', u'~', u'\u00A0', u'Ё', u'№'}) {
        EXPECT_FALSE(IsControlCharacter(QChar(c))) << int(c);
    }
}

} // namespace
} // namespace packetsim::test

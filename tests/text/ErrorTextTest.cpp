#include "text/ErrorText.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

// The code of the last character decides: '/' (0x2F) lies just above the period (0x2E) and gets
// one, '-' (0x2D) lies just below and does not. An empty message stays empty.
TEST(ErrorBoxText, AppendsAPeriodAfterCharactersAboveIt) {
    const struct {
        const char16_t* message;
        const char16_t* shown;
    } cases[] = {
        {u"Integer overflow", u"Integer overflow."},
        {u"Failed to Load Stream.", u"Failed to Load Stream."},
        {u"Oops!", u"Oops!"},
        {u"(x)", u"(x)"},
        {u"trailing blank ", u"trailing blank "},
        {u"", u""},
        {u"a-", u"a-"},
        {u"path/", u"path/."},
        {u"9", u"9."},
        {u"Ошибка", u"Ошибка."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorBoxText(QString::fromUtf16(c.message)), QString::fromUtf16(c.shown));
    }
}

TEST(ApplicationTitle, FileNameCutAtTheFirstDotInTitleCase) {
    EXPECT_EQ(ApplicationTitleFromPath(QStringLiteral("/usr/bin/PacketSim.bin")), u"Packetsim");
    EXPECT_EQ(ApplicationTitleFromPath(QStringLiteral("/opt/PROJECT1.EXE")), u"Project1");
    // Without a dot the name keeps its case.
    EXPECT_EQ(ApplicationTitleFromPath(QStringLiteral("packetsim")), u"packetsim");
    EXPECT_EQ(ApplicationTitleFromPath(QStringLiteral("/a.b/Имя.Файла.x")), u"Имя");
    EXPECT_EQ(ApplicationTitleFromPath(QStringLiteral("/home/u/.hidden")), QString());
    EXPECT_EQ(ApplicationTitleFromPath(QString()), QString());
}

TEST(ApplicationTitle, ComesFromTheRunningProgram) {
    // Must come before app is constructed: the title is empty while no application object exists.
    EXPECT_EQ(ApplicationTitle(), QString());
    int argc = 1;
    char name[] = "text_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    EXPECT_EQ(ApplicationTitle(), ApplicationTitleFromPath(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(ApplicationTitle(), u"text_tests");
}

} // namespace
} // namespace packetsim::test

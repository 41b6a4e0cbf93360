// The course secret: made once from the secure random source, for its owner
// only, never overwritten, and never shown in a message.
#include "course/CourseSecret.h"

#include "PrintQString.h"
#include "text/AppError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class CourseSecretTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir_;
};

TEST_F(CourseSecretTest, AMissingFileIsMadeFromRandomBytesForItsOwnerOnly) {
    const QString key = path("course.key");
    const CourseSecret made = LoadOrCreateCourseSecret(key);
    EXPECT_EQ(made.bytes().size(), 32);
    const QByteArray text = ReadFile(key);
    EXPECT_EQ(text, made.bytes().toHex() + '\n');
    EXPECT_EQ(QFile::permissions(key), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser);
    // Read again, the same secret; another course gets another one.
    EXPECT_EQ(LoadOrCreateCourseSecret(key).bytes(), made.bytes());
    EXPECT_EQ(LoadCourseSecret(key).bytes(), made.bytes());
    EXPECT_NE(LoadOrCreateCourseSecret(path("other.key")).bytes(), made.bytes());
}

TEST_F(CourseSecretTest, TheCheckersSideNeverMakesOne) {
    try {
        LoadCourseSecret(path("none.key"));
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::FileNotOpened);
    }
    EXPECT_FALSE(QFile::exists(path("none.key")));
}

struct BadSecretCase {
    const char* name;
    QByteArray content;
    const char* reason;
};

class BadSecretTest : public CourseSecretTest, public ::testing::WithParamInterface<BadSecretCase> {};

// A file that is no secret is refused and left as it was; its message says
// what is wrong in general words and holds no part of what the file holds.
TEST_P(BadSecretTest, IsRefusedUnchangedWithoutShowingItsContent) {
    const QString key = path("course.key");
    WriteFile(key, GetParam().content);
    try {
        LoadOrCreateCourseSecret(key);
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), ErrorKind::SecretRejected);
        EXPECT_EQ(error.message(), QStringLiteral("Файл секрета курса «%1»: %2. Файл не изменён.")
                                       .arg(key, QString::fromUtf8(GetParam().reason)));
        const QByteArray content = GetParam().content.trimmed();
        for (qsizetype k = 0; k + 8 <= content.size(); ++k) {
            EXPECT_FALSE(error.message().contains(QString::fromLatin1(content.mid(k, 8))))
                << "the message shows bytes " << k << ".. of the file";
        }
    }
    EXPECT_EQ(ReadFile(key), GetParam().content);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSecretTest,
    ::testing::Values(BadSecretCase{"Short", QByteArray(62, 'a') + "\n",
                                    "нужно чётное число шестнадцатеричных цифр, не меньше 64"},
                      BadSecretCase{"OddDigits", QByteArray(65, 'b'),
                                    "нужно чётное число шестнадцатеричных цифр, не меньше 64"},
                      BadSecretCase{"NotHex",
                                    "0123456789abcdef0123456789abcdef0123456789abcdefZZ23456789abcdef\n",
                                    "в нём не только шестнадцатеричные цифры"},
                      BadSecretCase{"PassphraseInstead", "correct horse battery staple, my dear students\n",
                                    "в нём не только шестнадцатеричные цифры"},
                      BadSecretCase{"Empty", "", "нужно чётное число шестнадцатеричных цифр, не меньше 64"},
                      BadSecretCase{"Huge", QByteArray(4096, 'c'), "это не секрет: в нём больше 512 знаков"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CourseSecretBytes, AreBetweenTheBounds) {
    EXPECT_THROW(CourseSecret(QByteArray(31, 'x')), AppError);
    EXPECT_THROW(CourseSecret(QByteArray(257, 'x')), AppError);
    EXPECT_EQ(CourseSecret(QByteArray(32, 'x')).bytes(), QByteArray(32, 'x'));
}

} // namespace
} // namespace packetsim::test

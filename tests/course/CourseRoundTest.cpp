// A course of 30 from files, as a teacher starts one: a roster exported by a
// Russian Excel (Windows-1251, ';'), a secret made on first use, a variant
// file for each student, every one read back as the student's program reads
// it and recognised as genuine by the teacher's check.
#include "PrintQString.h"
#include "course/CourseVariants.h"
#include "course/VariantFile.h"
#include "text/AppError.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

TEST(CourseRound, EveryStudentGetsAVariantFileOfTheirOwnThatChecks) {
    const Roster roster = LoadRoster(QStringLiteral(PACKETSIM_SOURCE_DIR "/tests/course/data/roster-30.csv"));
    ASSERT_EQ(roster.students.size(), 30u);
    EXPECT_EQ(roster.students[7].name, QStringLiteral("Соколова; Анна-Мария"));
    EXPECT_EQ(roster.students[10].name, QStringLiteral("Фёдоров Иван"));
    EXPECT_EQ(roster.students[29].group, QStringLiteral("ИВТ-22"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CourseSecret secret = LoadOrCreateCourseSecret(dir.filePath(QStringLiteral("course.key")));
    const CourseVariants course = DeriveVariants(DefaultVariantTemplate(), secret, roster);
    ASSERT_EQ(course.variants.size(), 30u);

    QSet<QString> parameterSets;
    QSet<std::uint64_t> seeds;
    for (const Variant& variant : course.variants) {
        const QString path = dir.filePath(variant.student.id + QStringLiteral(".variant"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = WriteVariantFile(variant, secret);
        file.write(bytes);
        file.close();

        const Variant read = LoadVariantFile(path);
        EXPECT_EQ(read.student.id, variant.student.id);
        EXPECT_EQ(read.student.name, variant.student.name);
        EXPECT_EQ(read.parameters.texts, variant.parameters.texts);
        EXPECT_EQ(read.seed, variant.seed);
        EXPECT_TRUE(VariantCheckHolds(bytes, secret)) << variant.student.id.toStdString();
        EXPECT_FALSE(bytes.contains(secret.bytes().toHex().left(12)));
        parameterSets.insert(
            QStringList(variant.parameters.texts.begin(), variant.parameters.texts.end()).join(u' '));
        seeds.insert(variant.seed);
    }
    // No two students alike: the distance rule of the default template forbids it.
    EXPECT_EQ(parameterSets.size(), 30);
    EXPECT_EQ(seeds.size(), 30);
    // The same files from the same roster and secret, however often they are made.
    const CourseVariants again = DeriveVariants(
        DefaultVariantTemplate(), LoadCourseSecret(dir.filePath(QStringLiteral("course.key"))), roster);
    for (std::size_t k = 0; k < again.variants.size(); ++k) {
        EXPECT_EQ(WriteVariantFile(again.variants[k], secret), WriteVariantFile(course.variants[k], secret));
    }
}

} // namespace
} // namespace packetsim::test

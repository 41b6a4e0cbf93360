// `packetsim-batch variants`, the real program started as a teacher starts
// it: a file per student inside the folder whatever the ids, files the
// student's program reads and the teacher's check accepts, the same files
// from the same roster and secret, and the secret in no output.

#include "course/CourseSecret.h"
#include "course/VariantFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Finished {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Finished Variants(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(PACKETSIM_BATCH_PROGRAM), QStringList{"variants"} + arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below the folder, by its path relative to it.
QStringList FilesBelow(const QString& folder) {
    QStringList files;
    QDirIterator walk(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        files << QDir(folder).relativeFilePath(walk.next());
    }
    files.sort();
    return files;
}

constexpr const char* SecretHex = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

// Ids a roster may hold that are no file names, or the same name twice.
constexpr const char* HostileRoster = "ID,ФИО,Группа\n"
                                      "../../escaped,Первый Студент,ИВТ-21\n"
                                      "a/b,Второй Студент,ИВТ-21\n"
                                      "A\\B,Третий Студент,ИВТ-21\n"
                                      "CON,Четвёртый Студент,ИВТ-22\n"
                                      "..,Пятый Студент,ИВТ-22\n";

class VariantsCommand : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        WriteBytes(path("roster.csv"), HostileRoster);
        WriteBytes(path("course.key"), SecretHex);
    }
    QString path(const char* name) const { return root_.filePath(QString::fromLatin1(name)); }
    QStringList standard(const char* out) const {
        return {"--roster", path("roster.csv"), "--secret-file", path("course.key"),
                "--out",    path(out),          "--key-runs",    "0"};
    }

    QTemporaryDir root_;
};

TEST_F(VariantsCommand, WritesAFileForEveryStudentInsideTheFolderWhateverTheIds) {
    const Finished finished = Variants(standard("out/variants"));
    ASSERT_EQ(finished.exitCode, 0) << finished.err.toStdString();
    EXPECT_TRUE(finished.out.startsWith("5 variant files written to ")) << finished.out.toStdString();
    EXPECT_TRUE(finished.out.contains("\nredrawn: ")) << finished.out.toStdString();

    // Nothing but the two inputs and the five variant files with their sheets, all in the folder.
    const QStringList files = FilesBelow(root_.path());
    EXPECT_EQ(files.join(u' ').toStdString(),
              "course.key out/variants/A_B-2.sheet.rtf out/variants/A_B-2.variant "
              "out/variants/_.._escaped.sheet.rtf "
              "out/variants/_.._escaped.variant out/variants/_CON.sheet.rtf out/variants/_CON.variant "
              "out/variants/a_b.sheet.rtf out/variants/a_b.variant out/variants/student.sheet.rtf "
              "out/variants/student.variant roster.csv");

    const packetsim::CourseSecret secret(QByteArray::fromHex(SecretHex));
    const std::pair<const char*, const char*> owners[] = {{"_.._escaped", "../../escaped"},
                                                          {"a_b", "a/b"},
                                                          {"A_B-2", "A\\B"},
                                                          {"_CON", "CON"},
                                                          {"student", ".."}};
    for (const auto& [stem, id] : owners) {
        const QByteArray bytes = ReadBytes(path("out/variants/") + QString::fromLatin1(stem) + ".variant");
        const packetsim::Variant variant = packetsim::ReadVariantFile(bytes);
        EXPECT_EQ(variant.student.id, QString::fromLatin1(id));
        EXPECT_EQ(variant.assignment, QStringLiteral("Zadanie2"));
        EXPECT_TRUE(packetsim::VariantCheckHolds(bytes, secret)) << stem;
    }
}

TEST_F(VariantsCommand, GivesTheSameFilesFromTheSameRosterAndSecretAndOthersFromAnotherSecret) {
    ASSERT_EQ(Variants(standard("first")).exitCode, 0);
    ASSERT_EQ(Variants(standard("second")).exitCode, 0);
    WriteBytes(path("other.key"), QByteArray(SecretHex).replace('0', '1'));
    ASSERT_EQ(Variants({"--roster", path("roster.csv"), "--secret-file", path("other.key"), "--out",
                        path("third"), "--key-runs", "0"})
                  .exitCode,
              0);
    for (const QString& name : QDir(path("first")).entryList({"*.variant"}, QDir::Files)) {
        const QByteArray first = ReadBytes(path("first/") + name);
        EXPECT_EQ(first, ReadBytes(path("second/") + name)) << name.toStdString();
        EXPECT_NE(packetsim::ReadVariantFile(first).seed,
                  packetsim::ReadVariantFile(ReadBytes(path("third/") + name)).seed)
            << name.toStdString();
    }
}

TEST_F(VariantsCommand, MakesAMissingSecretForItsOwnerOnlyAndNeverShowsIt) {
    const Finished finished = Variants({"--roster", path("roster.csv"), "--secret-file", path("new.key"),
                                        "--out", path("variants"), "--key-runs", "2"});
    ASSERT_EQ(finished.exitCode, 0) << finished.err.toStdString();
    EXPECT_TRUE(finished.err.contains("new course secret")) << finished.err.toStdString();
    const QByteArray secretText = ReadBytes(path("new.key")).trimmed();
    ASSERT_GE(secretText.size(), 64);
    EXPECT_EQ(QFile::permissions(path("new.key")) & (QFile::ReadGroup | QFile::ReadOther), 0);
    // Not a run of its digits anywhere: in the messages, nor in any variant file.
    QByteArrayList outputs{finished.out, finished.err};
    for (const QString& name : QDir(path("variants")).entryList(QDir::Files)) {
        outputs << ReadBytes(path("variants/") + name);
    }
    for (const QByteArray& output : outputs) {
        for (qsizetype at = 0; at + 12 <= secretText.size(); at += 12) {
            EXPECT_FALSE(output.contains(secretText.mid(at, 12))) << output.toStdString();
        }
    }
}

TEST(VariantsOfACourse, ThirtyStudentsGetThirtyFilesAndTheRedrawsAddUp) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    WriteBytes(root.filePath("course.key"), SecretHex);
    const Finished finished =
        Variants({"--roster", PACKETSIM_SOURCE_DIR "/tests/course/data/roster-30.csv", "--secret-file",
                  root.filePath("course.key"), "--out", root.filePath("variants"), "--key-runs", "0"});
    ASSERT_EQ(finished.exitCode, 0) << finished.err.toStdString();
    EXPECT_EQ(QDir(root.filePath("variants")).entryList({"*.variant"}, QDir::Files).size(), 30);
    EXPECT_EQ(QDir(root.filePath("variants")).entryList({"*.sheet.rtf"}, QDir::Files).size(), 30);
    // "redrawn: N" and then one "  K x reason" a reason, the K adding up to N.
    const QList<QByteArray> lines = finished.out.trimmed().split('\n');
    ASSERT_GE(lines.size(), 2);
    ASSERT_TRUE(lines[1].startsWith("redrawn: ")) << finished.out.toStdString();
    const long long total = lines[1].mid(9).toLongLong();
    long long sum = 0;
    for (qsizetype k = 2; k < lines.size(); ++k) {
        ASSERT_TRUE(lines[k].startsWith("  ")) << lines[k].toStdString();
        sum += lines[k].trimmed().split(' ').first().toLongLong();
    }
    EXPECT_EQ(sum, total);
    // The default template forbids t2 = t3 and close neighbours: among 30 students some draws are put back.
    EXPECT_GT(total, 0);
    // And the runs put back more: in most default draws store B rarely fills, so the reserve share
    // hardly moves across task 2's thresholds.
    EXPECT_TRUE(finished.out.contains(" x доля резерва не меняется по «Ёмкость P» задания 2\n"))
        << finished.out.toStdString();
}

struct BadVariants {
    const char* name;
    QStringList arguments; // ROSTER, KEY and OUT stand for the fixture's paths
    const char* named;     // what the message must say
};

class VariantsRefuses : public testing::TestWithParam<BadVariants> {};

TEST_P(VariantsRefuses, WithExitStatus2AndNoFileWritten) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    WriteBytes(root.filePath("roster.csv"), "ID,ФИО\n1,Иванов Иван\n1,Петров Пётр\n");
    WriteBytes(root.filePath("good.csv"), "ID,ФИО\n1,Иванов Иван\n");
    WriteBytes(root.filePath("course.key"), SecretHex);
    WriteBytes(root.filePath("short.key"), "abcdef");
    WriteBytes(root.filePath("bad.txt"), "assignment = X\nspeed in 1..3\n");
    QStringList arguments;
    for (const QString& argument : GetParam().arguments) {
        arguments << (argument.contains(u'.') && !argument.startsWith(u'-') ? root.filePath(argument)
                                                                            : argument);
    }
    const Finished finished = Variants(arguments);
    EXPECT_EQ(finished.exitCode, 2);
    EXPECT_TRUE(finished.err.contains(GetParam().named)) << finished.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(root.filePath("out")));
    EXPECT_FALSE(finished.err.contains("abcdef"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, VariantsRefuses,
    testing::Values(
        BadVariants{"NoRoster", {"--secret-file", "course.key", "--out", "out"}, "--roster is needed"},
        BadVariants{"NoOut", {"--roster", "good.csv", "--secret-file", "course.key"}, "--out is needed"},
        BadVariants{"Stray",
                    {"--roster", "good.csv", "--secret-file", "course.key", "--out", "out", "extra"},
                    "unexpected argument 'extra'"},
        BadVariants{"DuplicateId",
                    {"--roster", "roster.csv", "--secret-file", "course.key", "--out", "out"},
                    "строка 3"},
        BadVariants{"MissingRoster",
                    {"--roster", "none.csv", "--secret-file", "course.key", "--out", "out"},
                    "none.csv"},
        BadVariants{"ShortSecret",
                    {"--roster", "good.csv", "--secret-file", "short.key", "--out", "out"},
                    "Файл секрета курса"},
        BadVariants{
            "BadTemplate",
            {"--roster", "good.csv", "--secret-file", "course.key", "--out", "out", "--template", "bad.txt"},
            "строка 2"},
        BadVariants{
            "OneKeyRun",
            {"--roster", "good.csv", "--secret-file", "course.key", "--out", "out", "--key-runs", "1"},
            "--key-runs takes 0 (no key) or at least 2 runs"},
        BadVariants{
            "KeyRunsNoNumber",
            {"--roster", "good.csv", "--secret-file", "course.key", "--out", "out", "--key-runs", "many"},
            "--key-runs takes a whole number from 0 to 1000000, not 'many'"},
        BadVariants{"JobsNegative",
                    {"--roster", "good.csv", "--secret-file", "course.key", "--out", "out", "--jobs", "-1"},
                    "--jobs takes a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// Saving the report box: the dated file holds the box as RTF, replaces an
// older file, and a save that cannot create its file raises FileNotCreated,
// writes nothing and leaves no scrap behind.

#include "RtfTestSupport.h"
#include "results/ReportFileName.h"
#include "richtext/ReportFile.h"
#include "richtext/RtfWriter.h"
#include "text/AppError.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace packetsim::test {
namespace {

class ReportFileSaveTest : public ::testing::Test {
  protected:
    QString fileName() const { return ReportFileName(moment_, formats_); }
    QString save(const QString& directory) { return SaveReport(*report_, moment_, formats_, directory); }

    // Expects the save to fail with FileNotCreated for the full path and reason.
    void expectNotCreated(const QString& directory, const QString& fullPath, const QString& reason) {
        // The HTML form carries text and formatting, so comparing it before and after shows that a
        // failed save left the report untouched.
        const QString before = report_->toHtml();
        try {
            save(directory);
            ADD_FAILURE() << "saved";
        } catch (const AppError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::FileNotCreated);
            // arg() with two strings fills both places in one pass, so a "%" followed by a digit
            // inside the path is not taken for a placeholder.
            EXPECT_EQ(error.message(), QStringLiteral("Cannot create file \"%1\". %2").arg(fullPath, reason));
        }
        EXPECT_EQ(report_->toHtml(), before);
    }

    const QDateTime moment_{QDate(2024, 3, 5), QTime(14, 7, 9)};
    const LocaleFormats formats_ = LocaleFormats::defaults();
    const std::unique_ptr<QTextDocument> report_ = ReportDocument(2);
    const QTemporaryDir directory_;
};

TEST_F(ReportFileSaveTest, WritesTheBoxAsRtfUnderTheDatedName) {
    const QString path = save(directory_.path());
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Отчет 3-5-24 2-07-09 pm.rtf"));
    // Comparing the whole listing, not just looking for the file, also catches a leftover
    // temporary file.
    EXPECT_EQ(EntriesOf(directory_.path()), QStringList{fileName()});
    const QByteArray written = ReadBytes(directory_.filePath(fileName()));
    // Equality with WriteRtf shows that the file is complete and unaltered; reading it back shows
    // that those bytes still carry the text.
    EXPECT_EQ(written, WriteRtf(*report_));
    EXPECT_EQ(DocumentText(*ReadDocument(written)), DocumentText(*report_));
}

TEST_F(ReportFileSaveTest, ReplacesAnOlderFileOfTheSameName) {
    // The long filler would remain as a tail behind a shorter report if the new contents were
    // written over the old without truncation.
    WriteBytes(directory_.filePath(fileName()), QByteArray(100000, 'x'));
    save(directory_.path());
    EXPECT_EQ(ReadBytes(directory_.filePath(fileName())), WriteRtf(*report_));
    EXPECT_EQ(EntriesOf(directory_.path()).size(), 1);
}

TEST_F(ReportFileSaveTest, SavesIntoTheCurrentDirectory) {
    const ScopedCurrentDirectory current(directory_.path());
    save(QStringLiteral("."));
    EXPECT_EQ(EntriesOf(directory_.path()), QStringList{fileName()});
}

TEST_F(ReportFileSaveTest, DirectoryUnderTheNameIsNotReplaced) {
    const QString blocked = directory_.filePath(fileName());
    ASSERT_TRUE(QDir().mkdir(blocked));
    // The error must come before anything is replaced: the checks below want the directory still
    // there, still empty and without a stray file beside it.
    expectNotCreated(directory_.path(), blocked, QStringLiteral("Is a directory"));
    EXPECT_EQ(EntriesOf(directory_.path()), QStringList{fileName()});
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_TRUE(EntriesOf(blocked).isEmpty());
}

TEST_F(ReportFileSaveTest, MissingDirectory) {
    const QString missing = directory_.filePath(QStringLiteral("gone"));
    expectNotCreated(missing, missing + u'/' + fileName(), QStringLiteral("No such file or directory"));
    // The missing directory must not be created on the way to the error.
    EXPECT_TRUE(EntriesOf(directory_.path()).isEmpty());
}

TEST_F(ReportFileSaveTest, RemovedCurrentDirectory) {
    const QString removed = directory_.filePath(QStringLiteral("removed"));
    ASSERT_TRUE(QDir().mkdir(removed));
    const ScopedCurrentDirectory current(removed);
    // The process has to enter the directory before it is removed. Its current directory then no
    // longer has a path, and creating a file in "." fails with "No such file or directory".
    ASSERT_EQ(::rmdir(QFile::encodeName(removed).constData()), 0);
    // With the current directory gone its path is unknown: the name is all
    // the message can show.
    expectNotCreated(QStringLiteral("."), fileName(), QStringLiteral("No such file or directory"));
}

TEST_F(ReportFileSaveTest, ReadOnlyFileAndDirectoryAsAUserMeetsThem) {
    const QString existing = directory_.filePath(fileName());
    WriteBytes(existing, "older report");
    // The directory is still writable here, and on POSIX systems that alone would let a rename
    // replace a read-only file. The save must therefore respect the mode of the file itself.
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0444), 0);
    {
        // The guard is confined to this block, so the reading, removal and mode change that follow
        // run with the test's own rights again.
        const WithoutPermissionOverride asUser;
        expectNotCreated(directory_.path(), existing, QStringLiteral("Permission denied"));
    }
    EXPECT_EQ(ReadBytes(existing), "older report");

    // With the old file gone, only the directory's mode 0555, which forbids new entries, can cause
    // the second failure. The removal has to come first because that mode forbids it as well.
    ASSERT_TRUE(QFile::remove(existing));
    ASSERT_EQ(::chmod(QFile::encodeName(directory_.path()).constData(), 0555), 0);
    {
        const WithoutPermissionOverride asUser;
        expectNotCreated(directory_.path(), existing, QStringLiteral("Permission denied"));
    }
    ::chmod(QFile::encodeName(directory_.path()).constData(), 0755);
    EXPECT_TRUE(EntriesOf(directory_.path()).isEmpty());
}

} // namespace
} // namespace packetsim::test

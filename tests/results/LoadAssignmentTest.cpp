// Loading the assignment file into the box: present, missing, unreadable,
// and contents that are RTF, text or neither.

#include "RtfTestSupport.h"
#include "richtext/AssignmentFile.h"
#include "text/AppError.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace packetsim::test {
namespace {

const QString Name = QStringLiteral("Zadanie2.rtf");

// box_ holds known text before each test, so a test can tell a load that replaced the contents
// from one that left them alone.
class LoadAssignmentTest : public ::testing::Test {
  protected:
    LoadAssignmentTest() { box_.setPlainText(QStringLiteral("прежний текст")); }

    // Loads the name from the scratch directory as the current one, as the window does.
    LoadOutcome load() {
        // Name is relative, so it has to resolve against the scratch directory. The guard is a
        // local and covers just this one call.
        const ScopedCurrentDirectory current(directory_.path());
        return LoadAssignment(Name, box_);
    }

    // Expects a load that throws and leaves box_ as it was. ADD_FAILURE is reached only when
    // load() returns normally; it does not throw, so control still goes on to the check of the box
    // below the handler.
    void expectError(ErrorKind kind, const QString& message) {
        try {
            load();
            ADD_FAILURE() << "loaded";
        } catch (const AppError& error) {
            EXPECT_EQ(error.kind(), kind);
            EXPECT_EQ(error.message(), message);
        }
        EXPECT_EQ(DocumentText(box_), QStringLiteral("прежний текст"));
    }

    QString path() const { return directory_.filePath(Name); }

    const QTemporaryDir directory_;
    QTextDocument box_;
};

TEST_F(LoadAssignmentTest, RtfReplacesTheBoxContents) {
    // The \'xx escapes are bytes of code page 1251, which \ansicpg1251 selects: c7 e0 e4 e0 ed e8
    // e5 spell Задание. \par becomes the line break, and the space after it only ends the control
    // word. \fs counts half-points, so \fs20 is 10 points.
    WriteBytes(
        path(),
        R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0 Arial;}}\f0\fs20 \'c7\'e0\'e4\'e0\'ed\'e8\'e5\par 2})");
    EXPECT_EQ(load(), LoadOutcome::Loaded);
    EXPECT_EQ(DocumentText(box_), QStringLiteral("Задание\n2"));
    EXPECT_EQ(FormatAt(box_, 0).family, "Arial");
    EXPECT_DOUBLE_EQ(FormatAt(box_, 0).points, 10);
}

TEST_F(LoadAssignmentTest, TextThatIsNotRtfIsLoadedAsPlainText) {
    // The same word as raw code page 1251 bytes. "{\rtf" stands on the second line rather than at
    // the start, so it must survive as text, and \r\n must give a single line break.
    WriteBytes(path(), "\xc7\xe0\xe4\xe0\xed\xe8\xe5\r\n{\\rtf later}");
    EXPECT_EQ(load(), LoadOutcome::Loaded);
    EXPECT_EQ(DocumentText(box_), QStringLiteral("Задание\n{\\rtf later}"));
}

TEST_F(LoadAssignmentTest, MissingFileOrDirectoryOfTheNameIsMissing) {
    EXPECT_EQ(load(), LoadOutcome::Missing);
    // The order matters: the name must first be absent, then taken by a directory, and both must
    // give Missing.
    ASSERT_TRUE(QDir().mkdir(path()));
    EXPECT_EQ(load(), LoadOutcome::Missing);
    EXPECT_EQ(DocumentText(box_), QStringLiteral("прежний текст"));
}

TEST_F(LoadAssignmentTest, BinaryContentsAreNeitherRtfNorText) {
    // The length is passed because the data contains zero bytes. Without it QByteArray would stop
    // at the first one and keep 8 of the 16 bytes.
    WriteBytes(path(), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    expectError(ErrorKind::TextBoxLoadFailed, QStringLiteral("Failed to Load Stream"));
}

TEST_F(LoadAssignmentTest, UnreadableFileCannotBeOpened) {
    WriteBytes(path(), "{\\rtf1 secret}");
    // The file has to be written before its mode is cleared. The mode bits do not bind a
    // privileged user such as root, hence the guard that lives through the load.
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0), 0);
    const WithoutPermissionOverride asUser;
    // The load gets a bare name but the message shows a full path, built on the current directory
    // with symbolic links resolved. canonicalPath() gives the same form if the temporary directory
    // is reached through a link.
    expectError(ErrorKind::FileNotOpened, QStringLiteral("Cannot open file \"%1\". Permission denied")
                                              .arg(QDir(directory_.path()).canonicalPath() + u'/' + Name));
}

TEST(LoadShippedAssignmentTest, AssetReadsAsRussianRtf) {
    QTextDocument box;
    EXPECT_EQ(LoadAssignment(AssetPath(Name), box), LoadOutcome::Loaded);
    const QString text = DocumentText(box);
    for (const char* words : {"Lambda1", "Ёмкость P", "Пакетов всего", "Темп работы модели", "Возможны сбои",
                              "Сохранить отчет в файле"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
    }
    // Decoders put U+FFFD where bytes cannot be decoded, so finding one would mean a wrong code
    // page or damaged text.
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
}

} // namespace
} // namespace packetsim::test

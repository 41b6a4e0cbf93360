// Drawing charts says nothing on stderr, also where the session has no
// runtime folder of its own (cron, ssh): the batch runner makes a private one
// for its lifetime and leaves nothing behind. POSIX only: Qt for Windows
// needs no such folder.

#include "ProgramEnvironment.h"
#include "batch/RuntimeFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace packetsim::test {
namespace {

enum class Given { Unset, Empty, Missing, OpenToOthers, Fit };

struct RuntimeCase {
    const char* name;
    Given given;
};

void PrintTo(const RuntimeCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionRuntimeFolder : public ::testing::TestWithParam<RuntimeCase> {
  protected:
    // XDG_RUNTIME_DIR as the case gives it, in `folder`.
    std::optional<QString> runtimeFolder(const QTemporaryDir& folder) const {
        const QString path = folder.filePath(QStringLiteral("runtime"));
        switch (GetParam().given) {
        case Given::Unset:
            return std::nullopt;
        case Given::Empty:
            return QString();
        case Given::Missing:
            return path;
        case Given::OpenToOthers:
        case Given::Fit:
            EXPECT_TRUE(QDir().mkdir(path));
            EXPECT_EQ(
                ::chmod(QFile::encodeName(path).constData(), GetParam().given == Given::Fit ? 0700 : 0755),
                0);
            return path;
        }
        return std::nullopt;
    }
};

TEST_P(SessionRuntimeFolder, ChartsAreDrawnWithoutAWordOnStderrAndNothingIsLeftBehind) {
    QTemporaryDir folder;  // the session's own folder, if any
    QTemporaryDir scratch; // the program's temporary folder (TMPDIR)
    ASSERT_TRUE(folder.isValid() && scratch.isValid());
    QProcessEnvironment environment = WithoutDisplay();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (const auto runtime = runtimeFolder(folder)) {
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), *runtime);
    }
    environment.insert(QStringLiteral("TMPDIR"), scratch.path());
    const QString chart = folder.filePath(QStringLiteral("chart.png"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PACKETSIM_BATCH_PROGRAM), {"--runs", "3", "--seed", "1", "--format", "csv",
                                                            "--chart", "meanQueueA", "--chart-file", chart});
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(process.readAllStandardError().toStdString(), "");
    EXPECT_GT(QFileInfo(chart).size(), 0);
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
    if (GetParam().given == Given::OpenToOthers) {
        // The session's folder is the user's business: neither closed nor removed.
        EXPECT_EQ(QFileInfo(folder.filePath(QStringLiteral("runtime"))).permissions() & QFile::ReadOther,
                  QFile::ReadOther);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SessionRuntimeFolder,
                         ::testing::Values(RuntimeCase{"Unset", Given::Unset},
                                           RuntimeCase{"Empty", Given::Empty},
                                           RuntimeCase{"Missing", Given::Missing},
                                           RuntimeCase{"OpenToOthers", Given::OpenToOthers},
                                           RuntimeCase{"Fit", Given::Fit}),
                         [](const auto& info) { return std::string(info.param.name); });

// In the process itself: the folder made is this user's alone while the
// object lives, and is gone with XDG_RUNTIME_DIR's absence restored after it.
TEST(PrivateRuntimeFolder, IsMadeForTheOwnerAloneAndRemovedAfterwards) {
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    QString made;
    {
        const PrivateRuntimeFolder runtime;
        made = qEnvironmentVariable("XDG_RUNTIME_DIR");
        ASSERT_FALSE(made.isEmpty());
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0700u);
        EXPECT_EQ(info.st_uid, ::geteuid());
    }
    EXPECT_FALSE(QFileInfo::exists(made));
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));

    // A fit folder is kept as it is.
    QTemporaryDir fit;
    ASSERT_TRUE(QFile::setPermissions(fit.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(fit.path()));
    {
        const PrivateRuntimeFolder runtime;
        EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), fit.path());
    }
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), fit.path());
    EXPECT_TRUE(QFileInfo::exists(fit.path()));

    if (wasSet) {
        qputenv("XDG_RUNTIME_DIR", before);
    } else {
        qunsetenv("XDG_RUNTIME_DIR");
    }
}

} // namespace
} // namespace packetsim::test

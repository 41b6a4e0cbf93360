#include "richtext/InputFile.h"
#include "richtext/ReplacingFile.h"
#include "richtext/SystemReason.h"
#include "text/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace packetsim {

namespace {

[[noreturn]] void RaiseNotCreated(const QString& path, int error) {
    RaiseFileError(ErrorKind::FileNotCreated, AbsolutePathForMessage(path),
                   SystemReason(static_cast<unsigned long>(error)));
}

// A new, exclusive file in the target's directory: the rename that follows
// stays within one file system.
int CreateTemporary(const QString& path, QByteArray& temporaryName) {
    const QFileInfo target(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = u'.' + target.fileName() + u'.' +
                             QString::number(QRandomGenerator::global()->generate(), 16) +
                             QStringLiteral(".tmp");
        temporaryName = QFile::encodeName(QDir(target.path()).filePath(name));
        const int fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    auto left = static_cast<qsizetype>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// The file is replaced by a rename, which would also succeed over a file the
// user may not write; opening it for writing (without truncating) asks the
// system the question an in-place save would have asked.
void RefuseWhatCannotBeOverwritten(const QString& path, const QByteArray& encoded) {
    const int fd = ::open(encoded.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
    } else if (errno != ENOENT) {
        RaiseNotCreated(path, errno);
    }
}

} // namespace

void WriteReplacingFile(const QString& path, const QByteArray& bytes) {
    WriteReplacingFile(path, [&bytes](const FileSink& sink) {
        sink({bytes.constData(), static_cast<std::size_t>(bytes.size())});
    });
}

void WriteReplacingFile(const QString& path, const FileContent& content) {
    const QByteArray encoded = QFile::encodeName(path);
    RefuseWhatCannotBeOverwritten(path, encoded);
    QByteArray temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) {
        RaiseNotCreated(path, errno);
    }
    bool written = true;
    try {
        // After a failed write the rest is not written, but produced all the same.
        content([fd, &written](std::string_view piece) { written = written && WriteAll(fd, piece); });
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.constData());
        throw;
    }
    written = written && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.constData());
        Raise(ErrorKind::TextBoxSaveFailed);
    }
    if (::rename(temporary.constData(), encoded.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        RaiseNotCreated(path, error);
    }
}

} // namespace packetsim

#include "richtext/InputFile.h"
#include "richtext/SystemReason.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace packetsim {

namespace {

// Closes the descriptor on every way out.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

bool ReadAll(int fd, QByteArray& contents) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        contents.append(buffer, got);
    }
}

} // namespace

std::optional<QByteArray> ReadInputFile(const QString& path, ErrorKind readFailure) {
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status {};
    if (::stat(encoded.constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    // Non-blocking, so a file swapped for a pipe after the check cannot hang the open.
    const Descriptor fd(::open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        RaiseFileError(ErrorKind::FileNotOpened, AbsolutePathForMessage(path),
                       SystemReason(static_cast<unsigned long>(errno)));
    }
    QByteArray contents;
    contents.reserve(static_cast<qsizetype>(status.st_size));
    if (!ReadAll(fd.get(), contents)) {
        Raise(readFailure);
    }
    return contents;
}

} // namespace packetsim

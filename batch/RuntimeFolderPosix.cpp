#include "batch/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

namespace packetsim {

namespace {

// What Qt asks of the folder before it keeps quiet: a folder, this user's,
// with read, write and search for the owner and nothing for anyone else.
bool FitForQt(const QByteArray& path) {
    struct stat info {};
    return path.startsWith('/') && ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 07777) == S_IRWXU;
}

} // namespace

PrivateRuntimeFolder::PrivateRuntimeFolder()
    : given_(qgetenv("XDG_RUNTIME_DIR")), wasSet_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
    if (FitForQt(given_)) {
        return;
    }
    // QTemporaryDir makes its folder for the owner alone (mode 0700).
    auto folder =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/packetsim-batch-XXXXXX"));
    if (folder->isValid()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder->path()));
        folder_ = std::move(folder);
    }
}

PrivateRuntimeFolder::~PrivateRuntimeFolder() {
    if (folder_ == nullptr) {
        return;
    }
    if (wasSet_) {
        qputenv("XDG_RUNTIME_DIR", given_);
    } else {
        qunsetenv("XDG_RUNTIME_DIR");
    }
}

} // namespace packetsim

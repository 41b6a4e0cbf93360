#include "course/OwnerOnlyFile.h"
#include "text/AppError.h"

#include <QFile>
#include <QFileInfo>

namespace packetsim {

bool CreateOwnerOnlyFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // NewOnly fails where a file already is, so a file is never replaced,
    // even one made by another process since the caller looked.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly)) {
        if (QFileInfo::exists(path)) {
            return false;
        }
        RaiseFileError(ErrorKind::FileNotCreated, QFileInfo(path).absoluteFilePath(), file.errorString());
    }
    // The mode given at creation passes through the umask, which may take
    // away the owner's own bits: they are set again, exactly.
    const bool written = file.setPermissions(ownerOnly) && file.write(bytes) == bytes.size() && file.flush();
    const QString reason = file.errorString();
    file.close();
    if (!written) {
        file.remove();
        RaiseFileError(ErrorKind::FileNotCreated, QFileInfo(path).absoluteFilePath(), reason);
    }
    return true;
}

} // namespace packetsim

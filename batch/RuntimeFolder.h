#pragma once
// The runtime folder that Qt's GUI classes look for (XDG_RUNTIME_DIR: the
// user's own, closed to others). A cron job or an ssh session often has none,
// and Qt then warns on stderr as soon as --chart makes its application. Where
// the folder is missing or unfit, the batch runner makes a private one for its
// lifetime: RuntimeFolderPosix.cpp; Windows has no such folder.

#include <QByteArray>
#include <QTemporaryDir>

#include <memory>

namespace packetsim {

class PrivateRuntimeFolder {
  public:
    // Before the application object: keeps XDG_RUNTIME_DIR if it names a
    // folder of this user's that nobody else may enter, and otherwise sets it
    // to a new folder of that kind under the temporary folder.
    PrivateRuntimeFolder();
    // After the application object: removes the folder it made and gives
    // XDG_RUNTIME_DIR back its value.
    ~PrivateRuntimeFolder();
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

  private:
    std::unique_ptr<QTemporaryDir> folder_;
    QByteArray given_;
    bool wasSet_ = false;
};

} // namespace packetsim

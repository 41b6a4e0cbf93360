#include "course/OwnerOnlyFile.h"
#include "text/AppError.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <string>
#include <vector>
#include <windows.h>

namespace packetsim {

namespace {

[[noreturn]] void RaiseNotCreated(const QString& path, DWORD error) {
    RaiseFileError(ErrorKind::FileNotCreated, QFileInfo(path).absoluteFilePath(),
                   qt_error_string(static_cast<int>(error)));
}

class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    // Closes it now, for the answer of the close itself.
    bool close() {
        const bool closed = CloseHandle(handle_) != 0;
        handle_ = nullptr;
        return closed;
    }

  private:
    HANDLE handle_;
};

// Buffers of pointer alignment, which TOKEN_USER and ACL need.
using Buffer = std::vector<ULONG_PTR>;

Buffer BufferOf(DWORD bytes) {
    return Buffer((bytes + sizeof(ULONG_PTR) - 1) / sizeof(ULONG_PTR));
}

// The user this process runs as, whom the file is for: its token's user.
// ERROR_SUCCESS, or the system's reason why it would not say.
DWORD CurrentUser(Buffer& tokenUser) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return GetLastError();
    }
    const Handle closer(token);
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenUser, nullptr, 0, &size) &&
        GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
        return GetLastError();
    }
    tokenUser = BufferOf(size);
    return GetTokenInformation(token, TokenUser, tokenUser.data(), size, &size) ? ERROR_SUCCESS
                                                                                : GetLastError();
}

// An access list of one entry, read and write for `user`, in a descriptor
// that also makes the user the owner. Protected: without it the system
// merges in whatever the folder passes on to new files, and the file would
// be as open as the folder is.
bool OwnerOnlyDescriptor(PSID user, Buffer& acl, SECURITY_DESCRIPTOR& descriptor) {
    // FILE_GENERIC_READ and FILE_GENERIC_WRITE, right by right, and the
    // right to delete the file; not to run it.
    constexpr DWORD readAndWrite = FILE_READ_DATA | FILE_READ_ATTRIBUTES | FILE_READ_EA | FILE_WRITE_DATA |
                                   FILE_APPEND_DATA | FILE_WRITE_ATTRIBUTES | FILE_WRITE_EA | READ_CONTROL |
                                   SYNCHRONIZE | DELETE;
    const DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(user);
    acl = BufferOf(aclSize);
    auto* list = reinterpret_cast<PACL>(acl.data());
    return InitializeAcl(list, aclSize, ACL_REVISION) &&
           AddAccessAllowedAce(list, ACL_REVISION, readAndWrite, user) &&
           InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
           SetSecurityDescriptorOwner(&descriptor, user, FALSE) &&
           SetSecurityDescriptorDacl(&descriptor, TRUE, list, FALSE) &&
           SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
}

bool WriteAll(HANDLE file, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const auto chunk = static_cast<DWORD>(std::min<qsizetype>(left, qsizetype{1} << 30));
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

bool CreateOwnerOnlyFile(const QString& path, const QByteArray& bytes) {
    Buffer tokenUser;
    Buffer acl;
    SECURITY_DESCRIPTOR descriptor{};
    if (const DWORD error = CurrentUser(tokenUser); error != ERROR_SUCCESS) {
        RaiseNotCreated(path, error);
    }
    if (!OwnerOnlyDescriptor(reinterpret_cast<TOKEN_USER*>(tokenUser.data())->User.Sid, acl, descriptor)) {
        RaiseNotCreated(path, GetLastError());
    }
    SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), &descriptor, FALSE};
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    // CREATE_NEW fails where a file already is, so a file is never replaced,
    // even one made by another process since the caller looked; nobody else
    // may open it while it is written.
    Handle file(CreateFileW(native.c_str(), GENERIC_WRITE, 0, &attributes, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                            nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS || QFileInfo::exists(path)) {
            return false;
        }
        RaiseNotCreated(path, error);
    }
    bool written = WriteAll(file.get(), bytes) && FlushFileBuffers(file.get()) != 0;
    const DWORD error = written ? ERROR_SUCCESS : GetLastError();
    written = file.close() && written;
    if (!written) {
        const DWORD reason = error != ERROR_SUCCESS ? error : GetLastError();
        DeleteFileW(native.c_str());
        RaiseNotCreated(path, reason);
    }
    return true;
}

} // namespace packetsim

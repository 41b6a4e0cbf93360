#include "richtext/InputFile.h"
#include "richtext/SystemReason.h"

#include <QDir>

#include <string>
#include <windows.h>

namespace packetsim {

namespace {

// Closes the handle on every way out.
class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

bool ReadAll(HANDLE handle, QByteArray& contents) {
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        contents.append(buffer, static_cast<qsizetype>(got));
    }
}

} // namespace

std::optional<QByteArray> ReadInputFile(const QString& path, ErrorKind readFailure) {
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    const Handle file(CreateFileW(native.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        RaiseFileError(ErrorKind::FileNotOpened, AbsolutePathForMessage(path), SystemReason(GetLastError()));
    }
    // A device (CON, NUL, a pipe) is no file, as a device node is none on Linux.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        return std::nullopt;
    }
    QByteArray contents;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file.get(), &size)) {
        contents.reserve(static_cast<qsizetype>(size.QuadPart));
    }
    if (!ReadAll(file.get(), contents)) {
        Raise(readFailure);
    }
    return contents;
}

} // namespace packetsim

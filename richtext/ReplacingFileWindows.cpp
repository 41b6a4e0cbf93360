#include "richtext/InputFile.h"
#include "richtext/ReplacingFile.h"
#include "richtext/SystemReason.h"
#include "text/AppError.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <string>
#include <string_view>
#include <windows.h>

namespace packetsim {

namespace {

[[noreturn]] void RaiseNotCreated(const QString& path, DWORD error) {
    RaiseFileError(ErrorKind::FileNotCreated, AbsolutePathForMessage(path), SystemReason(error));
}

std::wstring Native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// A new, exclusive file in the target's directory: the move that follows
// stays within one volume.
HANDLE CreateTemporary(const QString& path, std::wstring& temporaryName) {
    const QFileInfo target(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = u'.' + target.fileName() + u'.' +
                             QString::number(QRandomGenerator::global()->generate(), 16) +
                             QStringLiteral(".tmp");
        temporaryName = Native(QDir(target.path()).filePath(name));
        const HANDLE file = CreateFileW(temporaryName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    const char* data = bytes.data();
    auto left = static_cast<qsizetype>(bytes.size());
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

// The file is replaced by a move, which would also succeed over a file the
// user may not write (a read-only one, say); opening it for writing asks the
// system the question an in-place save would have asked.
void RefuseWhatCannotBeOverwritten(const QString& path, const std::wstring& native) {
    const HANDLE file =
        CreateFileW(native.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
        RaiseNotCreated(path, error);
    }
}

} // namespace

void WriteReplacingFile(const QString& path, const QByteArray& bytes) {
    WriteReplacingFile(path, [&bytes](const FileSink& sink) {
        sink({bytes.constData(), static_cast<std::size_t>(bytes.size())});
    });
}

void WriteReplacingFile(const QString& path, const FileContent& content) {
    const std::wstring native = Native(path);
    RefuseWhatCannotBeOverwritten(path, native);
    std::wstring temporary;
    const HANDLE file = CreateTemporary(path, temporary);
    if (file == INVALID_HANDLE_VALUE) {
        RaiseNotCreated(path, GetLastError());
    }
    bool written = true;
    try {
        // After a failed write the rest is not written, but produced all the same.
        content([file, &written](std::string_view piece) { written = written && WriteAll(file, piece); });
    } catch (...) {
        CloseHandle(file);
        DeleteFileW(temporary.c_str());
        throw;
    }
    written = written && FlushFileBuffers(file) != 0;
    const bool closed = CloseHandle(file) != 0;
    if (!written || !closed) {
        DeleteFileW(temporary.c_str());
        Raise(ErrorKind::TextBoxSaveFailed);
    }
    if (!MoveFileExW(temporary.c_str(), native.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary.c_str());
        RaiseNotCreated(path, error);
    }
}

} // namespace packetsim

#include "course/CourseSecret.h"

#include "course/OwnerOnlyFile.h"
#include "text/AppError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <array>

namespace packetsim {

namespace {

// A secret file holds hex digits and perhaps a line break: anything larger
// is no secret file, and is not read further.
constexpr qsizetype MaxFileBytes = 2 * CourseSecret::MaxBytes + 2;

[[noreturn]] void RefuseFile(const QString& path, const QString& reason) {
    throw AppError(ErrorKind::SecretRejected, QStringLiteral("Файл секрета курса «%1»: %2. Файл не изменён.")
                                                  .arg(QFileInfo(path).absoluteFilePath(), reason));
}

bool HexDigits(const QByteArray& text) {
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

CourseSecret ReadSecretFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        RaiseFileError(ErrorKind::FileNotOpened, QFileInfo(path).absoluteFilePath(), file.errorString());
    }
    const QByteArray text = file.read(MaxFileBytes + 1).trimmed();
    // The reasons say what is wrong in general words: never which bytes.
    if (text.size() > 2 * CourseSecret::MaxBytes) {
        RefuseFile(path,
                   QStringLiteral("это не секрет: в нём больше %1 знаков").arg(2 * CourseSecret::MaxBytes));
    }
    if (!HexDigits(text)) {
        RefuseFile(path, QStringLiteral("в нём не только шестнадцатеричные цифры"));
    }
    if (text.size() < 2 * CourseSecret::MinBytes || text.size() % 2 != 0) {
        RefuseFile(path, QStringLiteral("нужно чётное число шестнадцатеричных цифр, не меньше %1")
                             .arg(2 * CourseSecret::MinBytes));
    }
    return CourseSecret(QByteArray::fromHex(text));
}

void CreateSecretFile(const QString& path) {
    std::array<quint32, CourseSecret::MinBytes / 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QByteArray bytes(reinterpret_cast<const char*>(words.data()), CourseSecret::MinBytes);
    words.fill(0);
    QByteArray text = bytes.toHex() + '\n';
    bytes.fill('\0');
    // False where another process made the file since we looked: its secret
    // stands, and is read as any other.
    CreateOwnerOnlyFile(path, text);
    text.fill('\0');
}

} // namespace

CourseSecret::CourseSecret(QByteArray bytes) : bytes_(std::move(bytes)) {
    if (bytes_.size() < MinBytes || bytes_.size() > MaxBytes) {
        throw AppError(ErrorKind::SecretRejected,
                       QStringLiteral("Секрет курса: нужно от %1 до %2 байт.").arg(MinBytes).arg(MaxBytes));
    }
}

CourseSecret LoadOrCreateCourseSecret(const QString& path) {
    if (!QFileInfo::exists(path)) {
        CreateSecretFile(path);
    }
    return ReadSecretFile(path);
}

CourseSecret LoadCourseSecret(const QString& path) {
    return ReadSecretFile(path);
}

} // namespace packetsim

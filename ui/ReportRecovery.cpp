#include "ui/ReportRecovery.h"

#include "richtext/ReplacingFile.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTextDocument>

#include <algorithm>

namespace packetsim {

namespace {

const QByteArray Magic = QByteArrayLiteral("packetsim report recovery");
const QString Suffix = QStringLiteral(".recovery");
// Far above any report box a course fills; a larger file is not read at all.
constexpr qint64 MaximumFileSize = 256LL * 1024 * 1024;

QByteArray Digest(QByteArrayView body) {
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
}

QString LockPath(const QString& recoveryPath) {
    return recoveryPath.chopped(Suffix.size()) + QStringLiteral(".lock");
}

// A lock that is stale only when its program has ended, never by age: a
// program may keep its report for days.
std::unique_ptr<QLockFile> LockFor(const QString& recoveryPath) {
    auto lock = std::make_unique<QLockFile>(LockPath(recoveryPath));
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

QByteArray RecoveryFileBytes(const QTextDocument& document) {
    const QByteArray body = WriteRtf(document);
    QByteArray bytes = Magic + ' ' + QByteArray::number(RecoveryFormatVersion) +
                       " bytes=" + QByteArray::number(body.size()) + " sha256=" + Digest(body) + '\n';
    bytes += body;
    return bytes;
}

std::optional<QByteArray> RecoveryBody(QByteArrayView bytes, QString& problem) {
    const qsizetype end = bytes.indexOf('\n');
    const QList<QByteArray> head =
        end < 0 || end > 256 ? QList<QByteArray>() : bytes.first(end).toByteArray().split(' ');
    // "packetsim report recovery VERSION bytes=N sha256=HEX"
    if (head.size() != 6 || head.mid(0, 3).join(' ') != Magic) {
        problem = QStringLiteral("это не файл восстановления отчёта");
        return std::nullopt;
    }
    bool numeric = false;
    const int version = head[3].toInt(&numeric);
    if (!numeric || version != RecoveryFormatVersion) {
        problem =
            QStringLiteral("он записан другой версией программы (формат %1, эта версия читает формат %2)")
                .arg(QString::fromLatin1(head[3]))
                .arg(RecoveryFormatVersion);
        return std::nullopt;
    }
    const QByteArrayView body = bytes.sliced(end + 1);
    if (head[4] != "bytes=" + QByteArray::number(body.size()) || head[5] != "sha256=" + Digest(body)) {
        problem = QStringLiteral("он повреждён (длина или контрольная сумма не совпадают)");
        return std::nullopt;
    }
    return body.toByteArray();
}

QString ReportRecovery::standardFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("recovery"));
}

ReportRecovery::ReportRecovery(const QString& folder) : folder_(folder) {
    QDir().mkpath(folder_);
    // Named by the moment, the process and a count within it, so that two
    // programs started in the same millisecond still take two files.
    static int taken = 0;
    ownPath_ = QDir(folder_).filePath(
        QStringLiteral("report-%1-%2-%3%4")
            .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")))
            .arg(QCoreApplication::applicationPid())
            .arg(++taken)
            .arg(Suffix));
    ownLock_ = LockFor(ownPath_);
    ownLock_->tryLock(0);
}

ReportRecovery::~ReportRecovery() {
    releaseAdopted();
}

void ReportRecovery::keep(const QTextDocument& document) {
    if (document.isEmpty()) {
        retire();
        return;
    }
    WriteReplacingFile(ownPath_, RecoveryFileBytes(document));
}

void ReportRecovery::retire() {
    QFile::remove(ownPath_);
}

std::optional<LeftOverReport> ReportRecovery::adoptLeftOver(QStringList& setAsidePaths) {
    releaseAdopted();
    QFileInfoList files = QDir(folder_).entryInfoList({QStringLiteral("report-*") + Suffix}, QDir::Files);
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        if (path == QFileInfo(ownPath_).absoluteFilePath()) {
            continue;
        }
        std::unique_ptr<QLockFile> lock = LockFor(path);
        if (!lock->tryLock(0)) {
            continue; // its program still runs
        }
        QFile input(path);
        QString problem;
        if (file.size() > MaximumFileSize || !input.open(QIODevice::ReadOnly) ||
            !RecoveryBody(input.readAll(), problem)) {
            input.close();
            setAsidePaths.append(setAside(path));
            continue;
        }
        adopted_ = LeftOverReport{path, file.lastModified()};
        adoptedLock_ = std::move(lock);
        return adopted_;
    }
    return std::nullopt;
}

std::optional<QString> ReportRecovery::recoverInto(QTextDocument& document) {
    if (!adopted_) {
        return QStringLiteral("Несохранённого отчёта нет.");
    }
    const QString path = adopted_->path;
    QFile input(path);
    QString problem;
    std::optional<QByteArray> body;
    if (QFileInfo(path).size() > MaximumFileSize) {
        problem = QStringLiteral("он слишком велик");
    } else if (!input.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("он не читается: %1").arg(input.errorString());
    } else {
        body = RecoveryBody(input.readAll(), problem);
    }
    input.close();
    if (!body || !LooksLikeRtf(*body)) {
        const QString aside = QFileInfo(path).exists() ? setAside(path) : path;
        releaseAdopted();
        return QStringLiteral("Отчёт не восстановлен: файл %1 не принят, %2. Файл отложен как %3.")
            .arg(QDir::toNativeSeparators(path),
                 problem.isEmpty() ? QStringLiteral("в нём нет текста RTF") : problem,
                 QDir::toNativeSeparators(aside));
    }
    ReadRtf(*body, document);
    QFile::remove(path);
    releaseAdopted();
    return std::nullopt;
}

// Kept for whoever wants to look at it, under a name no program offers again.
QString ReportRecovery::setAside(const QString& path) {
    QString aside = path.chopped(Suffix.size()) + QStringLiteral(".damaged");
    QFile::remove(aside);
    QFile::rename(path, aside);
    return aside;
}

void ReportRecovery::releaseAdopted() {
    adoptedLock_.reset();
    adopted_.reset();
}

} // namespace packetsim

#include "course/SubmissionFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace packetsim {

namespace {

// One folder named: its works as found, or why it is refused as a whole.
class FolderSearch {
  public:
    FolderSearch(const QString& shownRoot, const SubmissionLimits& limits)
        : shownRoot_(QDir::fromNativeSeparators(shownRoot)), limits_(limits) {
        if (shownRoot_.endsWith(u'/') && shownRoot_.size() > 1) {
            shownRoot_.chop(1);
        }
        canonicalRoot_ = QFileInfo(shownRoot).canonicalFilePath();
    }

    std::vector<SubmissionFile> run() {
        if (!visit(canonicalRoot_, QString(), 0)) {
            return {{shownRoot_, QStringLiteral("в папке больше %1 файлов и папок: она не проверена")
                                     .arg(limits_.maxEntries)}};
        }
        std::size_t works = 0;
        std::vector<SubmissionFile> kept;
        for (SubmissionFile& file : found_) {
            if (works == limits_.maxFiles) {
                const auto rest = static_cast<qsizetype>(found_.size() - kept.size());
                kept.push_back(
                    {shownRoot_, QStringLiteral("в папке больше %1 работ: остальные %2 не проверены")
                                     .arg(limits_.maxFiles)
                                     .arg(rest)});
                break;
            }
            ++works;
            kept.push_back(std::move(file));
        }
        return kept;
    }

  private:
    bool inside(const QString& canonical) const {
        return !canonical.isEmpty() &&
               (canonical == canonicalRoot_ || canonical.startsWith(canonicalRoot_ + u'/'));
    }
    QString shown(const QString& relative) const { return shownRoot_ + u'/' + relative; }

    // False when the folder holds more entries than the search may look at.
    bool visit(const QString& folder, const QString& relative, int depth) {
        QStringList names;
        // Hidden entries are a system's or a word processor's own (".~lock", "._name"), no one's work.
        QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        while (entries.hasNext()) {
            entries.next();
            if (++looked_ > limits_.maxEntries) {
                return false;
            }
            names.append(entries.fileName());
        }
        // As people read a list of names, then case by case: the same order on any file system.
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            const int folded = a.compare(b, Qt::CaseInsensitive);
            return folded != 0 ? folded < 0 : a < b;
        });
        for (const QString& name : names) {
            const QString place = relative.isEmpty() ? name : relative + u'/' + name;
            const QFileInfo entry(folder + u'/' + name);
            if (entry.isSymLink()) {
                const QString target = entry.canonicalFilePath();
                const bool work = IsSubmissionName(name);
                if (!inside(target)) {
                    if (work || entry.isDir()) {
                        found_.push_back(
                            {shown(place),
                             target.isEmpty()
                                 ? QStringLiteral("ссылка никуда не ведёт: не проверена")
                                 : QStringLiteral("ссылка ведёт за пределы папки: не проверена")});
                    }
                } else if (work && entry.isFile()) {
                    found_.push_back({shown(place), QString()});
                }
                continue;
            }
            if (entry.isDir()) {
                if (depth + 1 > limits_.maxDepth) {
                    found_.push_back(
                        {shown(place),
                         QStringLiteral("папка глубже %1 уровней: не просмотрена").arg(limits_.maxDepth)});
                } else if (!visit(folder + u'/' + name, place, depth + 1)) {
                    return false;
                }
                continue;
            }
            if (IsSubmissionName(name)) {
                // A pipe or a device would keep the reader waiting for ever.
                found_.push_back({shown(place), entry.isFile()
                                                    ? QString()
                                                    : QStringLiteral("не обычный файл: не прочитан")});
            }
        }
        return true;
    }

    QString shownRoot_;
    QString canonicalRoot_;
    const SubmissionLimits& limits_;
    qsizetype looked_ = 0;
    std::vector<SubmissionFile> found_;
};

} // namespace

bool IsSubmissionName(const QString& fileName) {
    return !fileName.startsWith(u'.') && (fileName.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive) ||
                                          fileName.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive));
}

std::vector<SubmissionFile> FindSubmissionFiles(const QStringList& paths, const SubmissionLimits& limits) {
    std::vector<SubmissionFile> files;
    for (const QString& path : paths) {
        if (!QFileInfo(path).isDir()) {
            files.push_back({path, QString()});
            continue;
        }
        std::vector<SubmissionFile> found = FolderSearch(path, limits).run();
        std::move(found.begin(), found.end(), std::back_inserter(files));
    }
    return files;
}

} // namespace packetsim

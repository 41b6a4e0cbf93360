#pragma once
// The report box kept on disk while it holds work not yet saved, so that a
// close, a crash or a power cut loses nothing. Each program keeps one file
// of its own, locked while it runs; a later program offers the newest file
// whose program has ended. No widgets: the box is reached as its document.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QLockFile;
class QTextDocument;

namespace packetsim {

// The first line of a recovery file names its format and version and
// carries the length and SHA-256 of what follows: the box as the program's
// own RTF, the form SaveReport writes, which its reader takes back with the
// text, fonts, sizes and colours of every run.
inline constexpr int RecoveryFormatVersion = 1;
QByteArray RecoveryFileBytes(const QTextDocument& document);

// The RTF of a recovery file's bytes; no value, and `problem` says why in the
// user's words, when the file is damaged or of another format version.
std::optional<QByteArray> RecoveryBody(QByteArrayView bytes, QString& problem);

// A file left by a program that has ended.
struct LeftOverReport {
    QString path;
    QDateTime written;
};

class ReportRecovery {
  public:
    // The program's folder for it: Qt 6.4 has no state location, and the
    // local application data folder is the closest (~/.local/share/packetsim
    // on Linux, %LOCALAPPDATA%\packetsim on Windows): kept across restarts,
    // unlike the runtime and cache folders, and not roamed between machines.
    static QString standardFolder();

    // Takes a file of its own in `folder` (created when missing) and locks it
    // for the object's life.
    explicit ReportRecovery(const QString& folder);
    ~ReportRecovery();
    ReportRecovery(const ReportRecovery&) = delete;
    ReportRecovery& operator=(const ReportRecovery&) = delete;

    // Writes the document over this program's file (atomically); an empty
    // document retires it. Raises FileNotCreated or TextBoxSaveFailed.
    void keep(const QTextDocument& document);
    // The box was saved or holds nothing worth keeping: the file goes.
    void retire();
    QString ownPath() const { return ownPath_; }

    // The newest file of a program that has ended, held locked by this one
    // so that a second program started now does not offer it too. Damaged
    // files met on the way are renamed aside and listed in `setAside`.
    std::optional<LeftOverReport> adoptLeftOver(QStringList& setAside);
    // Reads the adopted file into the document and removes it. On a damaged
    // file the document is unchanged, the file is renamed aside and the
    // notice for the user is returned.
    std::optional<QString> recoverInto(QTextDocument& document);

  private:
    QString setAside(const QString& path);
    void releaseAdopted();

    QString folder_;
    QString ownPath_;
    std::unique_ptr<QLockFile> ownLock_;
    std::optional<LeftOverReport> adopted_;
    std::unique_ptr<QLockFile> adoptedLock_;
};

} // namespace packetsim

#pragma once
// Shared helpers of the rich-text tests: documents to write, documents read
// back, the test data folder and files in a scratch directory.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTemporaryDir>
#include <QTextDocument>

#include <memory>
#include <ostream>
#include <vector>

// Readable colours and strings in test failure messages.
inline void PrintTo(const QColor& color, std::ostream* os) {
    *os << (color.isValid() ? color.name().toStdString() : std::string("automatic"));
}
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace packetsim::test {

// A file under tests/results/data.
QString DataPath(const QString& name);
// A file under assets/.
QString AssetPath(const QString& name);

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

// The document's characters with paragraph breaks as "\n"; line breaks and
// no-break spaces stay themselves (toPlainText would turn them into others).
QString DocumentText(const QTextDocument& document);

// The character attributes of one run of a document, as the tests compare them.
struct RunFormat {
    QString text;
    QString family;
    double points = 0;
    QColor color; // invalid: the automatic colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Every fragment of the document; paragraph breaks as runs with text "\n".
std::vector<RunFormat> Runs(const QTextDocument& document);
// The attributes of the character at a position.
RunFormat FormatAt(const QTextDocument& document, int position);

// A box as the model leaves it after a run: report lines, the whole text in
// navy "Courier New" 11 pt.
std::unique_ptr<QTextDocument> ReportDocument(int reports);

// Reads file contents the way the box loads them.
std::unique_ptr<QTextDocument> ReadDocument(const QByteArray& contents);

// Runs a block with the process's file-permission override switched off, so a
// test running as root meets permission bits as a user does.
class WithoutPermissionOverride {
  public:
    WithoutPermissionOverride();
    ~WithoutPermissionOverride();
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

  private:
    bool dropped_ = false;
};

// Makes a directory the process's current one for a test's duration.
class ScopedCurrentDirectory {
  public:
    explicit ScopedCurrentDirectory(const QString& path);
    ~ScopedCurrentDirectory();
    ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
    ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

  private:
    QString previous_;
};

// The names in a directory, hidden ones included.
QStringList EntriesOf(const QString& directory);

} // namespace packetsim::test

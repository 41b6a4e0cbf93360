// The batch runner's per-run output held to the byte: the real program is
// started for each row of tests/batch/fingerprints.txt, and its standard
// output must have the row's length and SHA-256, its exit status the row's.
// The rows cover failures on and off, the reserve path, sweeps and runs that
// stop with an error, so that a change anywhere from the random stream to
// the number texts shows here. scripts/windows checks the Windows program
// against the same table under Wine.

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace packetsim::test {
namespace {

struct Fingerprint {
    std::string name;
    int exitStatus = -1;
    qint64 bytes = -1;
    std::string sha256; // hex
    QStringList arguments;
    std::string problem; // why the row could not be read
};

void PrintTo(const Fingerprint& row, std::ostream* out) {
    *out << row.name;
}

// The table's rows: `name exit-status bytes sha256 arguments...`, separated
// by blanks; blank lines and lines from '#' on are left out. An unreadable
// table or row becomes a row that fails with its problem.
std::vector<Fingerprint> Table() {
    std::vector<Fingerprint> rows;
    QFile file(QStringLiteral(PACKETSIM_FINGERPRINTS));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        rows.push_back({"unreadable_table", -1, -1, {}, {}, "cannot open " PACKETSIM_FINGERPRINTS});
        return rows;
    }
    int number = 0;
    while (!file.atEnd()) {
        ++number;
        const QString line = QString::fromUtf8(file.readLine()).section(u'#', 0, 0).trimmed();
        if (line.isEmpty()) {
            continue;
        }
        QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        Fingerprint row;
        bool statusRead = false;
        bool bytesRead = false;
        if (words.size() >= 5) {
            row.name = words[0].toStdString();
            row.exitStatus = words[1].toInt(&statusRead);
            row.bytes = words[2].toLongLong(&bytesRead);
            row.sha256 = words[3].toStdString();
            row.arguments = words.mid(4);
        }
        const bool named = !row.name.empty() && std::all_of(row.name.begin(), row.name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
        });
        if (!named || !statusRead || !bytesRead || row.sha256.size() != 64) {
            row.name = "bad_line_" + std::to_string(number);
            row.problem = "line " + std::to_string(number) +
                          " is not `name exit bytes sha256 arguments...` (a name of letters, digits and _)";
        }
        rows.push_back(row);
    }
    return rows;
}

class Fingerprints : public testing::TestWithParam<Fingerprint> {};

TEST_P(Fingerprints, OutputHasItsPinnedBytes) {
    const Fingerprint& row = GetParam();
    ASSERT_TRUE(row.problem.empty()) << row.problem;
    QProcess process;
    process.start(QStringLiteral(PACKETSIM_BATCH_PROGRAM), row.arguments);
    ASSERT_TRUE(process.waitForFinished(120000));
    const QByteArray out = process.readAllStandardOutput();
    const std::string sha256 =
        QCryptographicHash::hash(out, QCryptographicHash::Sha256).toHex().toStdString();
    // The row as it would be for this output, to compare by eye or to take
    // over where the output changed on purpose.
    const std::string actual = row.name + " " + std::to_string(process.exitCode()) + " " +
                               std::to_string(out.size()) + " " + sha256 + " " +
                               row.arguments.join(u' ').toStdString();
    EXPECT_EQ(process.exitCode(), row.exitStatus) << process.readAllStandardError().toStdString();
    EXPECT_EQ(out.size(), row.bytes) << actual;
    EXPECT_EQ(sha256, row.sha256) << actual << "\nfirst line: " << out.left(out.indexOf('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, Fingerprints, testing::ValuesIn(Table()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace packetsim::test

#pragma once
// Runs the batch program in-process with a fixed environment: default
// locale forms, a fixed batch start, no terminal.

#include "batch/BatchProgram.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace packetsim::test {

struct ProgramRun {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

inline BatchEnvironment FixedEnvironment() {
    BatchEnvironment environment;
    environment.batchStart = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The seed a batch reports when no --seed is given, so that even such a batch repeats exactly.
    environment.clockSeed = 77;
    environment.cores = 2;
    return environment;
}

inline ProgramRun RunInProcess(QStringList arguments) {
    // As in argv, the program name comes first, so callers list only the options.
    arguments.prepend(QStringLiteral("packetsim-batch"));
    std::ostringstream out, err;
    ProgramRun run;
    run.exitStatus = RunBatchProgram(arguments, out, err, FixedEnvironment());
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A malformed line fails the test but does not stop it: an empty object is still added, so there
// are as many objects as lines.
inline std::vector<QJsonObject> JsonLines(const std::string& text) {
    std::vector<QJsonObject> objects;
    for (const auto& line : Lines(text)) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
        objects.push_back(document.object());
    }
    return objects;
}

// A batch whose summary and manifest go to files of a temporary folder.
struct FilesRun {
    ProgramRun program;
    std::string summary;
    std::string manifest;
};

// A file that cannot be opened reads as empty text, from which JsonLines makes no objects.
inline std::string ReadWhole(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

inline FilesRun RunWithFiles(const QStringList& arguments) {
    // The folder and its files are deleted when this function returns, so both are read into
    // strings before that.
    QTemporaryDir folder;
    const QString summary = folder.filePath(QStringLiteral("summary"));
    const QString manifest = folder.filePath(QStringLiteral("manifest.json"));
    FilesRun run;
    run.program =
        RunInProcess(arguments + QStringList{"--summary-file", summary, "--manifest-file", manifest});
    run.summary = ReadWhole(summary);
    run.manifest = ReadWhole(manifest);
    return run;
}

} // namespace packetsim::test

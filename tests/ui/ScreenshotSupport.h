#pragma once
// What the picture-taking programs share: letting the event loop run, waiting
// for a condition, and writing a picture with a line about it.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QString>

#include <cstdio>

namespace packetsim {

inline void RunFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Runs the event loop until `done` holds; false when `milliseconds` pass first.
template <class Done> bool RunUntil(Done done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Writes `image` as PNG under `out` and says so.
inline bool Save(const QImage& image, const QDir& out, const char* name) {
    const bool saved = image.save(out.filePath(QString::fromLatin1(name)), "png");
    std::printf("%-28s %dx%d %s\n", name, image.width(), image.height(), saved ? "written" : "NOT WRITTEN");
    return saved;
}

} // namespace packetsim

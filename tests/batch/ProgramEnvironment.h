#pragma once
// The environment the tests start the real program in.

#include <QProcessEnvironment>

// As on a machine without a display: the batch runner draws its charts
// offscreen all the same.
inline QProcessEnvironment WithoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

#pragma once
// GoogleTest prints a QString that differs as its text, not as its bytes.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

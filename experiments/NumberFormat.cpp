#include "experiments/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace packetsim {

std::string JsonNumber(double value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    std::string text;
    AppendCsvNumber(text, value);
    return text;
}

std::string JsonNumber(std::uint64_t value) {
    std::string text;
    AppendNumber(text, value);
    return text;
}

void AppendCsvNumber(std::string& out, double value) {
    if (std::isfinite(value)) {
        char buffer[32];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    }
}

void AppendNumber(std::string& out, std::uint64_t value) {
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string JsonString(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string JsonString(const QString& text) {
    return JsonString(text.toStdString());
}

std::string CsvNumber(double value) {
    std::string text;
    AppendCsvNumber(text, value);
    return text;
}

std::string CsvCell(std::string_view utf8) {
    if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(utf8);
    }
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
    return out;
}

std::string ShortNumber(double value) {
    if (!std::isfinite(value)) {
        return "-";
    }
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr;
    return std::string(buffer, end);
}

} // namespace packetsim

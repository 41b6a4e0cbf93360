#pragma once
// Locale-free number and string texts for the machine-readable outputs.

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace packetsim {

// Shortest text that reads back as the same double ("0.1", "2103", "1e+300");
// "null" for infinities and NaN.
std::string JsonNumber(double value);
std::string JsonNumber(std::uint64_t value);
// A JSON string literal, quotes included; control characters escaped, other
// characters left as UTF-8.
std::string JsonString(std::string_view utf8);
std::string JsonString(const QString& text);
inline std::string JsonString(const char* utf8) {
    return JsonString(std::string_view(utf8));
}

// As JsonNumber, but an empty text for non-finite values (a CSV empty cell).
std::string CsvNumber(double value);
// The same texts appended to `out`, for a line built cell by cell without a
// string a number.
void AppendCsvNumber(std::string& out, double value);
void AppendNumber(std::string& out, std::uint64_t value);
// A CSV cell: quoted (quotes doubled) when it holds a comma, quote or line break.
std::string CsvCell(std::string_view utf8);

// Six significant digits for the text summary table; "-" for non-finite values.
std::string ShortNumber(double value);

} // namespace packetsim

#pragma once
// Names for table cases, made from what the case holds. GoogleTest would
// otherwise name a case by its index and list it with a dump of its bytes,
// which changes from build to build; a name like "Minus_1e4930" stays the
// same and tells which case failed.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <charconv>
#include <concepts>
#include <cstdio>
#include <string>

namespace packetsim::test {

// GoogleTest names allow only letters, digits and '_': every other character
// becomes a word, or its code point ("U0661") where no word is given, set off
// by '_'. Each character keeps its own word so that texts differing only in,
// say, a trailing blank still get different names.
inline std::string CaseName(QStringView text) {
    if (text.isEmpty()) {
        return "Empty";
    }
    std::string name;
    bool afterWord = false;
    const auto appendWord = [&](const std::string& word) {
        if (!name.empty() && name.back() != '_') {
            name += '_';
        }
        name += word;
        afterWord = true;
    };
    for (const char32_t c : text.toUcs4()) {
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_') {
            if (afterWord) {
                name += '_';
                afterWord = false;
            }
            name += static_cast<char>(c);
            continue;
        }
        switch (c) {
        case U' ':
            appendWord("Space");
            break;
        case U'\t':
            appendWord("Tab");
            break;
        case U'-':
            appendWord("Minus");
            break;
        case U'+':
            appendWord("Plus");
            break;
        case U'.':
            appendWord("Dot");
            break;
        case U',':
            appendWord("Comma");
            break;
        case U'$':
            appendWord("Dollar");
            break;
        case U'/':
            appendWord("Slash");
            break;
        case U':':
            appendWord("Colon");
            break;
        default: {
            char code[16];
            std::snprintf(code, sizeof code, "U%04X", static_cast<unsigned>(c));
            appendWord(code);
        }
        }
    }
    return name;
}

inline std::string CaseName(const char* utf8) {
    return CaseName(QString::fromUtf8(utf8));
}

// A number text read with the given decimal separator. Only a separator other
// than the table's usual one is named, to keep most names short.
inline std::string NumberTextName(QStringView text, char16_t separator, char16_t usual) {
    const std::string name = CaseName(text);
    return separator == usual ? name : name + "_Separator_" + CaseName(QStringView(&separator, 1));
}

// Every option starts with "--", so the dashes add nothing to the name:
// {"--t5", "2,5"} is "t5_2_Comma_5".
inline std::string ArgumentsName(const QStringList& arguments) {
    if (arguments.isEmpty()) {
        return "NoArguments";
    }
    std::string name;
    for (const QString& argument : arguments) {
        if (!name.empty()) {
            name += '_';
        }
        name += CaseName(argument.startsWith(QStringLiteral("--")) ? QStringView(argument).mid(2)
                                                                   : QStringView(argument));
    }
    return name;
}

// The shortest decimal that reads back as the same value, fixed or with an
// exponent, whichever is shorter, so that 2.675 and the double nearest to it,
// 2.6749999999999998224 as a long double, differ. The exponent loses its '+'
// and leading zeros: -1e+4930 is "Minus_1e4930".
template <std::floating_point T> std::string NumberName(T value) {
    char text[128];
    char* const end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string number(text, end);
    if (const auto e = number.find('e'); e != std::string::npos) {
        std::size_t digits = e + 1;
        if (number[digits] == '+') {
            number.erase(digits, 1);
        } else if (number[digits] == '-') {
            ++digits;
        }
        while (digits + 1 < number.size() && number[digits] == '0') {
            number.erase(digits, 1);
        }
    }
    return CaseName(number.c_str());
}

} // namespace packetsim::test

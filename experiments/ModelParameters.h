#pragma once
// The model's parameters as the batch runner takes them: one text per
// parameter field of the window, handed to the model exactly as the window
// would hand the field's text.

#include "model/ModelWindow.h"

#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace packetsim {

enum class ParameterKind {
    Float, // float text; any sign
    Count, // integer text, 0 to 2147483647
};

struct ParameterSpec {
    const char* option;      // command-line option name, without "--"
    Field field;             // the window field it stands for
    const char* fieldName;   // the field's control name
    const char* windowLabel; // the caption of the field's label in the window
    ParameterKind kind;
    const char* meaning; // one line for --help
};

inline constexpr std::size_t ParameterCount = 10;

// In the order of the window's fields: edT1, edT2 .. edT6, edEA, edEB, edEP,
// edPaket, so that entry k stands for Field k. The defaults are the fields'
// initial texts (model/InitialFields.h) with "." as decimal separator.
const std::array<ParameterSpec, ParameterCount>& ParameterSpecs();

// The failures check box (cbSboi) where a parameter is named by its index:
// after the fields, with the values "on" and "off".
inline constexpr std::size_t FailuresParameter = ParameterCount;

// The name of a parameter on the command line and in the tables' columns:
// its option without "--", or "failures".
QString ParameterOption(std::size_t parameter);
// The index of the parameter of an option name; FailuresParameter for
// "failures"; none for any other name.
std::optional<std::size_t> ParameterOfOption(const QString& option);
// The one wording of a parameter and its values in charts, tables and
// headings: the field's label or «Сбои»; the check box's states as «есть»
// and «нет», any other value as its text.
QString ParameterCaption(std::size_t parameter);
QString ValueCaption(std::size_t parameter, const QString& value);

// The parameter texts of one batch, indexed like ParameterSpecs().
struct ModelParameters {
    std::array<QString, ParameterCount> texts;
    bool failures = true; // the check box cbSboi

    // The window's initial values.
    static ModelParameters defaults();

    // The text of a parameter field; an empty text for fields that are not parameters.
    QString fieldText(Field field) const;
};

} // namespace packetsim

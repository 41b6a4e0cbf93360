#pragma once
// The parameter and model-time fields' texts when the window opens: the one
// table behind the form's initial values, the batch runner's defaults, and
// the fakes and benchmarks that run the model with them.

#include "model/ModelWindow.h"

#include <QChar>
#include <QString>

#include <array>
#include <cstddef>

namespace packetsim {

struct InitialField {
    Field field;
    const char16_t* text; // as the form holds it, with a decimal comma
};

inline constexpr std::array<InitialField, FieldCount> InitialFields = {{
    {Field::T1, u"0,1"},
    {Field::T2, u"20"},
    {Field::T3, u"20"},
    {Field::T4, u"25"},
    {Field::T5, u"25"},
    {Field::T6, u"15"},
    {Field::EA, u"20"},
    {Field::EB, u"25"},
    {Field::EP, u"20"},
    {Field::Paket, u"200"},
    {Field::Temp, u" 0,02"},
    {Field::TTT, u"0"},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < InitialFields.size(); ++i) {
            if (InitialFields[i].field != static_cast<Field>(i)) {
                return false;
            }
        }
        return true;
    }(),
    "InitialFields follows the order of Field");

// The field's initial text with the given decimal separator in place of the comma.
QString InitialFieldText(Field field, QChar decimalSeparator);

} // namespace packetsim
